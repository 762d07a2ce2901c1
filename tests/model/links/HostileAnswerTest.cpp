// Servers that answer badly, slowly, endlessly or not at all: every check
// ends with a state, within its bounds, holding at most the answer limit.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <random>
#include <string>

#include "ScriptedServer.h"
#include "StateCheckTestSupport.h"
#include "links/LinkStateCheck.h"

namespace statechecktest {
namespace {

using Connection = ScriptedServer::Connection;

// Lets a scripted server play the service or a web site, runs one check against each script and
// compares the state, the stamp flag and the time taken. Asset checks go through RunAsset, which
// also turns on the state log so that the transfer's result can be read back; web checks build
// their packet directly and leave the log out. In the tables a complete 200 answer gives state 0
// even if its content is nonsense, while a transfer that breaks off or times out gives state 3. A
// stamp appears only where a usable date arrived.
std::string Answer(const std::string& body, const std::string& extraHeaders = "") {
  return "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n" + extraHeaders +
         "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

// The fixed seed gives the same bytes on each run, so a failure can be repeated.
std::string RandomBytes(std::size_t count) {
  std::mt19937 generator(20261218);
  std::string bytes(count, '\0');
  for (char& byte : bytes) byte = static_cast<char>(generator() & 0xFF);
  return bytes;
}

std::string ManyHeaders(int count) {
  std::string headers;
  for (int index = 0; index < count; ++index) headers += "X-Filler-" + std::to_string(index) + ": value\r\n";
  return headers;
}

// The well-formed body of the asset table: its row is the one there that must produce a stamp.
const std::string kGoodBody = "{\"dateModified\":\"2026-03-04T05:06:07Z\",\"fileSize\":2048,\"thul\":\"http://s/t\"}";

// Sends `head`, then the chunk `piece` every `interval` until the client goes.
ScriptedServer::Script Drip(std::string head, std::string piece, std::chrono::milliseconds interval) {
  // Captures by value, because the script runs after Drip has returned and its parameters are
  // gone. The loop ends as soon as Pause or Send reports false.
  return [=](Connection& connection) {
    if (!connection.Send(head)) return;
    while (connection.Pause(interval) && connection.Send(piece)) {
    }
  };
}

// One server behaviour with the outcome the check must reach. newStamp tells whether the stamp
// flag must be raised. The web table leaves returnCode empty, since that test does not read the
// log.
struct HostileCase {
  const char* name;
  ScriptedServer::Script script;
  int32 state;
  bool newStamp;
  const char* returnCode;  // libcurl's text for the final result, as the state log shows it
};

class HostileAnswerTest : public StateCheckTest {
 protected:
  void SetUp() override {
    StateCheckTest::SetUp();
    tokens_test::ResetTokenStore("at-hostile", "rt-hostile");  // fresh: no renewal is attempted
  }

  // Runs an asset check against a server playing the service with `script`.
  HTTPLinkResourceStatePacket RunAsset(const HostileCase& c, uint32 stall, uint32 total) {
    // Account URL and state URL both lead to this server, so the check takes it for the service
    // and not for a foreign host. The server lives until the packet is returned, which covers the
    // whole check.
    ScriptedServer server(c.script);
    HTTPLinkResourceStatePacket packet = AssetPacket(server.url("/"), server.url("/api/v4/media/h/?versions=0"));
    packet.stallTimeout = stall;
    packet.stateTimeout = total;
    packet.logState = true;
    CheckLinkState(packet);
    return packet;
  }

  std::string Log() const { return vctest::TempFolder::readFile(documents_.path() / "VCHTTPState.log"); }
};

TEST_F(HostileAnswerTest, AssetChecksEndWithAStateWhateverTheAnswer) {
  // Without a Content-Length the client can only tell the end from a closing chunk of size zero,
  // which none of the scripts using this head sends.
  const std::string chunkedHead = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
  const HostileCase cases[] = {
      {"random bytes as JSON", [](Connection& c) { c.Send(Answer(RandomBytes(64 * 1024))); }, 0, false, "No error"},
      {"quotes and backslashes",
       [](Connection& c) {
         // Without the C++ escapes the date reads "\"\\\"", which stands for quote, backslash,
         // quote. A reader that miscounts the backslashes would end the string too early or run on
         // into the next field.
         c.Send(Answer("{\"dateModified\":\"\\\"\\\\\\\"\",\"extension\":[\"\\\\\\\"\"],\"fileSize\":\"\\\"\\\\,"
                       "\"thul\":\"\\\\\\\\\\\"\"}"));
       },
       0, false, "No error"},
      {"nonsense dates and sizes",
       [](Connection& c) {
         // Month 99 is no date, the size does not fit into 64 bits, and the comma before the brace
         // is not valid JSON. The check must still end with state 0 and no stamp.
         c.Send(Answer("{\"dateModified\":\"9999-99-99T99:99:99Z\",\"fileSize\":99999999999999999999999,}"));
       },
       0, false, "No error"},
      {"thousands of headers", [](Connection& c) { c.Send(Answer(kGoodBody, ManyHeaders(3000))); }, 0, true,
       "No error"},
      {"broken chunked encoding", [=](Connection& c) { c.Send(chunkedHead + "zz\r\nabc\r\n"); }, 3, false,
       "Failure when receiving data from the peer"},
      {"closed connection", [](Connection&) {}, 3, false, "Server returned nothing (no headers, no data)"},
      {"truncated body",
       [](Connection& c) { c.Send("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n{\"fileSize\":"); }, 3, false,
       "Transferred a partial file"},
      {"stall mid-answer",
       [](Connection& c) {
         // Keeps the connection open in the middle of the body for far longer than the check may
         // wait.
         if (c.Send("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n{\"dateMod")) c.Pause(std::chrono::seconds(60));
       },
       3, false, "Timeout was reached"},
      {"drip", Drip(chunkedHead, "1\r\n \r\n", std::chrono::milliseconds(300)), 3, false, "Timeout was reached"},
  };
  for (const HostileCase& c : cases) {
    const auto started = std::chrono::steady_clock::now();
    // Two seconds without data and four in all. The stalled answer runs into the first bound; the
    // drip sends a chunk every 300 milliseconds, never pauses that long, and so has to be ended by
    // the second.
    const HTTPLinkResourceStatePacket packet = RunAsset(c, 2, 4);
    EXPECT_EQ(packet.GetState(), c.state) << c.name;
    EXPECT_EQ(packet.HasChanged(Change::kStamp), c.newStamp) << c.name;
    EXPECT_FALSE(packet.IsUnauthenticated()) << c.name;
    // Well above the bound of 4 seconds, to allow for a slow machine, yet below the 60 seconds of
    // the stalling script, so waiting for the server to give up would fail.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(30)) << c.name;
    const std::string log = Log();
    // The cases of this test share one log file, so the last entry is the one this check wrote.
    const std::string::size_type last = log.rfind("Return Code: ");
    ASSERT_NE(last, std::string::npos) << c.name;
    // The compared length takes in the line break, so a longer text that merely begins with the
    // expected one does not pass. For "No error" that is 13 + 8 + 1 = 22 characters.
    EXPECT_EQ(log.compare(last, std::string("Return Code: ").size() + std::string(c.returnCode).size() + 1,
                          "Return Code: " + std::string(c.returnCode) + "\n"),
              0)
        << c.name << "\n" << log.substr(last, 200);
  }
}

TEST_F(HostileAnswerTest, AnEndlessAnswerEndsAtTheAnswerLimitWithoutAnyTimeBound) {
  // The chunk header "10000" is hexadecimal for 65536, exactly this block's 64 * 1024 bytes.
  // Change the two together, or the encoding breaks and the test ends for another reason.
  const std::string block(64 * 1024, 'a');
  const HostileCase endless{"endless body",
                            Drip("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n", "10000\r\n" + block + "\r\n",
                                 std::chrono::milliseconds(0)),
                            1, false, "Failed writing received data to disk/application"};
  // Both time bounds are zero, meaning none, so only the answer limit can stop the transfer.
  // libcurl gives the text expected below when its write callback refuses data. The result is
  // state 1, not the 3 of a broken transfer.
  const HTTPLinkResourceStatePacket packet = RunAsset(endless, 0, 0);
  EXPECT_EQ(packet.GetState(), 1);
  EXPECT_NE(Log().find("Return Code: Failed writing received data to disk/application\n"), std::string::npos);
}

TEST_F(HostileAnswerTest, WebChecksEndWithAStateWhateverTheHeaders) {
  const HostileCase cases[] = {
      {"closed connection", [](Connection&) {}, 3, false, ""},
      {"thousands of headers",
       [](Connection& c) {
         // The date follows 3000 filler headers, so the stamp shows that reading did not stop
         // somewhere among them.
         c.Send("HTTP/1.1 200 OK\r\n" + ManyHeaders(3000) + "Last-Modified: Wed, 04 Mar 2026 05:06:07 GMT\r\n\r\n");
       },
       0, true, ""},
      {"nonsense date", [](Connection& c) { c.Send("HTTP/1.1 200 OK\r\nLast-Modified: Tue, 99 Foo 0000\r\n\r\n"); },
       0, false, ""},
      {"quotes in the location",
       [](Connection& c) { c.Send("HTTP/1.1 302 Found\r\nLocation: \"\\\"\\\\\r\nContent-Length: 0\r\n\r\n"); }, 1,
       false, ""},
      {"drip of headers", Drip("HTTP/1.1 200 OK\r\n", "X", std::chrono::milliseconds(300)), 3, false, ""},
      {"stall mid-headers",
       [](Connection& c) {
         // Breaks off inside a header name, so the header part never ends and the stall bound must
         // act before any body.
         if (c.Send("HTTP/1.1 200 OK\r\nLast-Mod")) c.Pause(std::chrono::seconds(60));
       },
       3, false, ""},
  };
  for (const HostileCase& c : cases) {
    // A new server for each case, alive until the end of the loop body and so for the whole check.
    ScriptedServer server(c.script);
    HTTPLinkResourceStatePacket packet = WebPacket(server.url("/page"));
    packet.stallTimeout = 2;
    packet.stateTimeout = 4;
    const auto started = std::chrono::steady_clock::now();
    CheckLinkState(packet);
    EXPECT_EQ(packet.GetState(), c.state) << c.name;
    EXPECT_EQ(packet.HasChanged(Change::kStamp), c.newStamp) << c.name;
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(30)) << c.name;
  }
}

}  // namespace
}  // namespace statechecktest
