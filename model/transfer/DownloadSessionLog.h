// One record of "VCHTTPDownload.log": the trace of one content download or
// download-URL request, with the verbose output of its transfer.
#pragma once

#include <curl/curl.h>

#include <cstdio>
#include <string>
#include <string_view>

// Opens the log file for appending when asked to, and closes the record
// (three line ends) and the file on destruction. A log folder that cannot
// be determined or a file that cannot be opened leaves the record closed:
// every write is then skipped and the transfer runs unlogged.
//
// The record is gathered in memory and appended to the file in one write
// when it closes, so that the records of transfers running at the same time
// (a batch of renditions fetched in parallel) never interleave.
//
// Used by the one thread that runs the transfer. Passwords, tokens and the
// values of authorization headers never reach the file: callers write them
// masked, and the debug writer masks outgoing headers.
class DownloadSessionLog {
 public:
  explicit DownloadSessionLog(bool enabled);
  ~DownloadSessionLog();
  DownloadSessionLog(const DownloadSessionLog&) = delete;
  DownloadSessionLog& operator=(const DownloadSessionLog&) = delete;

  bool IsOpen() const { return file_ != nullptr; }

  // Formatted 8-bit text, when the record is open.
  void Print(const char* format, ...) __attribute__((format(printf, 2, 3)));

  // Sends the verbose output of `handle` to this record: CURLOPT_VERBOSE 1,
  // CURLOPT_DEBUGDATA, CURLOPT_DEBUGFUNCTION. Returns the first failing
  // option's code. The caller detaches (StopVerbose) before the record ends.
  CURLcode StartVerbose(CURL* handle);
  // Switches verbose output of `handle` off again, so nothing is written
  // after the record closed (cleaning up a handle may still report).
  static void StopVerbose(CURL* handle);

  // The debug writer: text, incoming and outgoing headers are written as
  // they come, outgoing headers with authorization values masked; data
  // chunks are not written. Always returns 0.
  static int DebugWriter(CURL* handle, curl_infotype kind, char* data, size_t size, void* record);

 private:
  void Write(std::string_view text);

  std::FILE* file_ = nullptr;  // unbuffered: the record reaches it in one write
  std::string record_;
};
