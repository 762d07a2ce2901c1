// The scale benchmark: vchost's commands on documents of 1,000 and 10,000
// links (40% Korvex assets placed at high resolution, 40% at low resolution,
// 20% web images from a local nginx), each against a reference measured in
// the same run:
//   - links --json, info, preflight and report --html at the larger size
//     against a Python JSON load and dump of the same records;
//   - placing every link in one vchost run against sequential curl making
//     the same requests (the simulator's journal of our run, one curl
//     process that keeps its connections, and a GET of each web image) and
//     writing each content it fetches to a file of its own, as ours writes
//     each into the cache (the same with every answer to /dev/null is
//     printed beside it, not judged);
//   - switch --high on 10% of the links against curl making the switch's
//     requests with 16 parallel transfers and writing the contents to files
//     as above, each pair from the document and the cache as placing left
//     them;
//   - N import lines in one run against one import line with the N URIs;
//   - vchost plugins with 12,000 cached files against an empty cache;
//   - each command's growth from the smaller size to the larger;
//   - peak memory per link above the empty session (links --json).
// Every command is a child process timed from fork to exit, with its peak
// resident size from wait4.
//
// Usage: bench_scale [--quick] [--sizes SMALL,LARGE] [PAIRS]
//   --quick: 100 and 1,000 links, 1,200 cached files, one pair.
//
// Prints one "NAME: ratio R (ours X, reference Y)" line per figure, and as
// its last line "scale: ratio R (ours X, reference Y)" for links --json at the
// larger size. Exit status 0 when every target holds (or, with --quick,
// whatever the figures), 1 when one does not, 2 when the benchmark itself
// failed.
#include <curl/curl.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "HostFixture.h"
#include "HostSession.h"
#include "IKorvexFacade.h"
#include "InterfacePtr.h"
#include "SandboxedHome.h"
#include "TransferBenchSupport.h"
#include "UtilsBoss.h"
#include "WideString.h"
#include "korvex_sim/Simulator.h"
#include <nlohmann/json.hpp>
#include "vctest/NginxServer.h"

namespace {

namespace fs = std::filesystem;

struct Settings {
  int small = 1000;
  int large = 10000;
  int cachedFiles = 12000;
  int pairs = 3;
  // A quick run only shows that the benchmark still runs: its figures are
  // printed, never judged.
  bool judged = true;
};

struct Run {
  double seconds = 0;
  long peakKiB = 0;
};

// Runs `arguments` (arguments[0] an absolute path or found on PATH) with
// standard output to `output`; its exit status, and its peak resident size in
// `peakKiB`. The benchmark itself holds the simulator's assets, and a child
// forked from it counts the parent's pages as its own until it execs, so the
// program runs under a fresh copy of this benchmark (--run-measured), small
// when it forks.
int RunMeasured(const std::vector<std::string>& arguments, const std::string& output, long& peakKiB) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    const int target = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (target >= 0) {
      ::dup2(target, STDOUT_FILENO);
      ::close(target);
    }
    ::execvp(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (::wait4(child, &status, 0, &usage) != child) return -1;
  peakKiB = usage.ru_maxrss;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs `arguments` through RunMeasured in a fresh copy of this program, timed
// from fork to exit; throws unless the exit status is one of `accepted`.
Run RunProgram(const std::vector<std::string>& arguments, const fs::path& output = "/dev/null",
               std::vector<int> accepted = {0}) {
  const fs::path peakFile = fs::temp_directory_path() / ("vc-scale-peak-" + std::to_string(::getpid()));
  std::vector<std::string> wrapped{"/proc/self/exe", "--run-measured", output.string(), peakFile.string()};
  wrapped.insert(wrapped.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (const std::string& argument : wrapped) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    ::execv("/proc/self/exe", argv.data());
    _exit(127);
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child) throw std::runtime_error("wait failed");
  Run run;
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::ifstream peak(peakFile);
  peak >> run.peakKiB;
  std::error_code ignored;
  fs::remove(peakFile, ignored);
  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (std::find(accepted.begin(), accepted.end(), code) == accepted.end()) {
    throw std::runtime_error(arguments.size() > 1 ? arguments[0] + " " + arguments[1] + " failed (status " +
                                                        std::to_string(code) + ")"
                                                  : arguments[0] + " failed");
  }
  return run;
}

std::vector<std::string> Vchost(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), VC_VCHOST_PROGRAM);
  return arguments;
}

std::string AssetID(int index) { return "S" + std::to_string(index); }

// The document's URIs: 40% assets at high resolution, 40% at low, 20% web images.
struct Mix {
  std::vector<std::string> high;
  std::vector<std::string> low;
  std::vector<std::string> web;
};

Mix MixOf(int links, const korvex_sim::Simulator& simulator, const vctest::NginxServer& nginx) {
  Mix mix;
  const int assets = links * 4 / 5;
  for (int index = 0; index < assets; ++index) {
    const std::string uri = simulator.HttpBaseURL() + "/api/v4/media/" + AssetID(index) + "/" + AssetID(index) + ".tif";
    (index % 2 == 0 ? mix.high : mix.low).push_back(uri);
  }
  for (int index = 0; index < links - assets; ++index) mix.web.push_back(nginx.url() + "/img" + std::to_string(index) + ".png");
  return mix;
}

// One import line per URI, the resolution preference set before each group.
std::string PlacingLines(const fs::path& document, const Mix& mix) {
  std::string lines;
  const auto group = [&lines, &document](const char* resolution, const std::vector<std::string>& uris) {
    if (resolution != nullptr) lines += std::string("prefs link-resolution ") + resolution + "\n";
    for (const std::string& uri : uris) lines += "import " + document.string() + " " + uri + "\n";
  };
  group("high", mix.high);
  group("low", mix.low);
  group(nullptr, mix.web);
  return lines;
}

void WriteText(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::trunc);
  out << text;
  if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
}

void EmptyFolder(const fs::path& folder) {
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) fs::remove_all(entry.path(), error);
}

// Makes `to` a copy of the cache folder `from` and of its tally file beside
// it, every folder with the modification time of its original, so that the
// copy's tally is as trustworthy as the original's was.
void CopyCache(const fs::path& from, const fs::path& to) {
  std::error_code ignored;
  fs::remove_all(to, ignored);
  fs::remove(to.string() + ".tally", ignored);
  fs::copy(from, to, fs::copy_options::recursive);
  if (fs::exists(from.string() + ".tally")) fs::copy_file(from.string() + ".tally", to.string() + ".tally");
  for (const auto& entry : fs::recursive_directory_iterator(from)) {
    if (entry.is_directory()) fs::last_write_time(to / fs::relative(entry.path(), from), entry.last_write_time());
  }
  fs::last_write_time(to, fs::last_write_time(from));
}

// True when `entry` fetched a file's content (a rendition, an original by
// its signed address) rather than information about it (an asset's
// metadata, the answer naming a download's signed address): ours writes the
// content of each into the cache, so the reference writes it to a file too.
bool FetchedContent(const korvex_sim::JournalEntry& entry) {
  if (entry.status < 200 || entry.status >= 300) return false;
  const std::string& path = entry.path;
  return path.find("/thul/") != std::string::npos || path.rfind("/_files/", 0) == 0 ||
         path.rfind("/_workflow/", 0) == 0;
}

// A curl configuration making the service requests the journal recorded
// (with the bearer token where ours had one) and a GET of each of `extra`.
// With `files` set, every fetched content (each of `extra`, each service
// request FetchedContent names) goes to a file of its own in that folder, as
// ours writes each into the cache; everything else goes to /dev/null.
std::string CurlConfig(const std::vector<korvex_sim::JournalEntry>& entries, const std::string& base,
                       const std::string& token, const std::vector<std::string>& extra,
                       const fs::path& files = fs::path()) {
  std::string config;
  int written = 0;
  const auto add = [&](const std::string& url, bool bearer, const std::string& value, bool content) {
    if (!config.empty()) config += "next\n";
    const std::string output =
        content && !files.empty() ? (files / ("f" + std::to_string(written++))).string() : std::string("/dev/null");
    config += "url = \"" + url + "\"\noutput = \"" + output + "\"\nsilent\n";
    if (bearer) config += "header = \"Authorization: Bearer " + value + "\"\n";
  };
  for (const korvex_sim::JournalEntry& entry : entries) {
    if (entry.method != "GET") continue;
    add(base + entry.path + (entry.query.empty() ? "" : "?" + entry.query), entry.hasAuthorization, token,
        FetchedContent(entry));
  }
  for (const std::string& url : extra) add(url, false, "", true);
  return config;
}

// The number of entries directly in `folder`.
std::size_t CountFiles(const fs::path& folder) {
  std::error_code error;
  std::size_t count = 0;
  for (auto entry = fs::directory_iterator(folder, error); !error && entry != fs::directory_iterator();
       entry.increment(error))
    ++count;
  return count;
}

double Median(std::vector<double> values) { return transferbench::Median(std::move(values)); }

struct Figure {
  std::string name;
  double ours = 0;
  double reference = 0;
  double limit = 0;
};

class ScaleBench {
 public:
  explicit ScaleBench(const Settings& settings) : settings_(settings) {}

  int Main() {
    transferbench::UnsetProxyVariables();
    if (curl_global_init(CURL_GLOBAL_ALL) != CURLE_OK) throw std::runtime_error("libcurl");
    korvex_sim::SimulatorOptions options;
    options.requestsPerConnection = 100000;
    std::string error;
    if (!simulator_.Start(options, &error)) throw std::runtime_error(error);
    simulator_.SetFileURLLifetime(std::chrono::hours(24));
    tokens_ = simulator_.IssueTokens();
    PutAssets(settings_.large * 4 / 5);
    vctest::NginxServer::Options serving;
    serving.documentRoot = home_.folder().makeFolder("www");
    nginx_ = std::make_unique<vctest::NginxServer>(serving);
    for (int index = 0; index < settings_.large / 5; ++index) {
      WriteText(*serving.documentRoot / ("img" + std::to_string(index) + ".png"), std::string(2048, 'w'));
    }
    SignIn();

    std::map<std::string, std::map<int, double>> timings;
    long emptyPeakKiB = 0;
    long largestPeakKiB = 0;
    for (int links : {settings_.small, settings_.large}) Measure(links, timings, emptyPeakKiB, largestPeakKiB);
    MeasureImportLines();
    MeasureStartUp();

    const int large = settings_.large;
    for (const auto& [command, bySize] : timings) {
      figures_.push_back(Figure{command + " growth " + std::to_string(settings_.small) + "->" + std::to_string(large),
                                bySize.at(large), bySize.at(settings_.small), 12.0 * large / settings_.small / 10.0});
    }
    const double bytesPerLink = static_cast<double>(largestPeakKiB - emptyPeakKiB) * 1024.0 / large;
    std::printf("scale: peak memory %.0f bytes a link above the empty session (limit 8192; %ld KiB at %d links, %ld KiB empty)\n",
                bytesPerLink, largestPeakKiB, large, emptyPeakKiB);
    bool met = bytesPerLink <= 8192;
    for (const Figure& figure : figures_) {
      const double ratio = figure.ours / figure.reference;
      std::printf("%s: ratio %.3f (ours %.4f, reference %.4f; target %.2f)\n", figure.name.c_str(), ratio, figure.ours,
                  figure.reference, figure.limit);
      met = met && ratio <= figure.limit;
    }
    simulator_.Stop();
    curl_global_cleanup();
    const Figure& headline = figures_.front();
    std::printf("scale: ratio %.3f (ours %.4f, reference %.4f)\n", headline.ours / headline.reference, headline.ours,
                headline.reference);
    return met || !settings_.judged ? 0 : 1;
  }

 private:
  void PutAssets(int count) {
    for (int index = 0; index < count; ++index) {
      korvex_sim::Asset asset;
      asset.id = AssetID(index);
      asset.name = asset.id + ".tif";
      asset.extension = "tif";
      asset.original.assign(8192, static_cast<char>('A' + index % 26));
      asset.lowResolution.assign(1024, static_cast<char>('a' + index % 26));
      if (!simulator_.PutAsset(std::move(asset))) throw std::runtime_error("the simulator refused an asset");
    }
  }

  // Signs the session data in to the simulator, as the Korvex panel would.
  void SignIn() {
    vchost::SessionOptions options;
    options.pluginsFolder = vctest::ProductPlugInsFolder();
    std::string error;
    std::unique_ptr<vchost::HostSession> session = vchost::HostSession::Start(options, error);
    if (!session) throw std::runtime_error(error);
    {
      InterfacePtr<IKorvexFacade> facade(UtilsBoss::QueryUtils<IKorvexFacade>());
      if (!facade || facade->SetAccountURL(WideString(simulator_.HttpBaseURL() + "/")) != kSuccess ||
          facade->SetAccessToken(WideString(tokens_.accessToken)) != kSuccess ||
          facade->SetRefreshToken(WideString(tokens_.refreshToken)) != kSuccess) {
        throw std::runtime_error("cannot sign the facade in");
      }
    }
    session->Quit();
  }

  fs::path CacheFolder() const { return home_.LocalAppDataFolder() / "VarnelConnector" / "Cache"; }

  void Measure(int links, std::map<std::string, std::map<int, double>>& timings, long& emptyPeakKiB,
               long& largestPeakKiB) {
    const Mix mix = MixOf(links, simulator_, *nginx_);
    const fs::path document = home_.path() / ("scale-" + std::to_string(links) + ".vcdoc");
    const fs::path lines = home_.path() / ("place-" + std::to_string(links) + ".txt");
    WriteText(lines, PlacingLines(document, mix));
    std::vector<double> ours;
    std::vector<double> reference;
    std::vector<double> discarding;
    for (int pair = 0; pair < settings_.pairs; ++pair) {
      EmptyFolder(CacheFolder());
      std::error_code ignored;
      fs::remove(document, ignored);
      RunProgram(Vchost({"new", document.string()}));
      simulator_.ClearJournal();
      ours.push_back(RunProgram(Vchost({"run", lines.string()})).seconds);
      const std::vector<korvex_sim::JournalEntry> journal = simulator_.Journal();
      std::set<int> connections;
      for (const korvex_sim::JournalEntry& entry : journal) connections.insert(entry.clientPort);
      std::printf("scale: placing %d links: %zu service requests on %zu connections\n", links, journal.size(),
                  connections.size());
      const std::size_t cached = CountFiles(CacheFolder());
      // The reference writes the same contents to files of their own, in a
      // folder emptied just before as the cache was; the same requests with
      // every answer to /dev/null are shown beside it.
      const fs::path config = home_.path() / "place.curl";
      const fs::path written = home_.path() / "place-curl-files";
      fs::create_directories(written);
      EmptyFolder(written);
      WriteText(config, CurlConfig(journal, simulator_.HttpBaseURL(), tokens_.accessToken, mix.web, written));
      reference.push_back(RunProgram({"curl", "-s", "--no-progress-meter", "-K", config.string()}).seconds);
      std::printf("scale: placing %d links: %zu files in the cache, %zu written by curl\n", links, cached,
                  CountFiles(written));
      EmptyFolder(written);
      WriteText(config, CurlConfig(journal, simulator_.HttpBaseURL(), tokens_.accessToken, mix.web));
      discarding.push_back(RunProgram({"curl", "-s", "--no-progress-meter", "-K", config.string()}).seconds);
    }
    timings["placing"][links] = Median(ours);
    if (links == settings_.large) {
      figures_.push_back(Figure{"placing " + std::to_string(links) + " in one run vs sequential curl writing the files",
                                Median(ours), Median(reference), 1.5});
      std::printf("scale: placing %d in one run vs sequential curl to /dev/null (not judged): ratio %.2f (ours %.3f, "
                  "reference %.3f)\n",
                  links, Median(ours) / Median(discarding), Median(ours), Median(discarding));
    }

    // The read-only commands, and the Python reference on the links' records.
    const fs::path records = home_.path() / "links.json";
    const fs::path report = home_.path() / "report.html";
    const std::map<std::string, std::vector<std::string>> commands{
        {"links --json", Vchost({"--json", "links", document.string()})},
        {"info", Vchost({"info", document.string()})},
        {"preflight", Vchost({"preflight", document.string()})},
        {"report --html", Vchost({"report", document.string(), "--html", report.string()})},
    };
    RunProgram(commands.at("links --json"), records);
    const std::vector<std::string> python{"python3", "-c",
                                          "import json,sys\nwith open(sys.argv[1]) as f: d=json.load(f)\n"
                                          "with open(sys.argv[2],'w') as f: json.dump(d,f)\n",
                                          records.string(), (home_.path() / "dumped.json").string()};
    std::map<std::string, std::vector<double>> measured;
    std::vector<double> pythonTimes;
    for (int pair = 0; pair < settings_.pairs; ++pair) {
      for (const auto& [name, arguments] : commands) {
        const Run run = RunProgram(arguments, name == "links --json" ? records : fs::path("/dev/null"), {0, 3});
        measured[name].push_back(run.seconds);
        if (name == "links --json" && links == settings_.large) largestPeakKiB = std::max(largestPeakKiB, run.peakKiB);
      }
      pythonTimes.push_back(RunProgram(python).seconds);
    }
    for (const auto& [name, times] : measured) {
      timings[name][links] = Median(times);
      if (links == settings_.large) {
        figures_.insert(name == "links --json" ? figures_.begin() : figures_.end(),
                        Figure{name + " at " + std::to_string(links) + " vs Python JSON", Median(times),
                               Median(pythonTimes), 3.0});
      }
    }
    emptyPeakKiB = RunProgram(Vchost({"plugins"})).peakKiB;

    // switch --high on 10% of the links, the low-resolution ones first.
    MeasureSwitch(links, document, records, mix, timings);
  }

  void MeasureSwitch(int links, const fs::path& document, const fs::path& records, const Mix& mix,
                     std::map<std::string, std::map<int, double>>& timings) {
    std::ifstream in(records);
    const nlohmann::json rows = nlohmann::json::parse(in, nullptr, false);
    if (!rows.is_object() || !rows["links"].is_array()) throw std::runtime_error("links --json printed no links");
    // The UIDs of low-resolution asset links, 10% of all links.
    const std::set<std::string> lowURIs(mix.low.begin(), mix.low.end());
    std::vector<std::string> low;
    for (const nlohmann::json& row : rows["links"]) {
      if (static_cast<int>(low.size()) >= links / 10) break;
      if (lowURIs.count(row.value("uri", "")) != 0) low.push_back(std::to_string(row.value("link", 0)));
    }
    if (low.empty()) throw std::runtime_error("no low-resolution links to switch");
    // Every pair starts from the same state on both sides: the document as
    // placed and the cache as placing left it. Without that, the files the
    // first pair fetched stay in the cache, so later pairs of ours fetch
    // nothing and their journal, which curl replays, holds only the checks.
    // Ours necessarily opens the document, checks, fetches and saves it; the
    // reference makes the same requests that pair of ours made.
    const fs::path copy = home_.path() / "switch.vcdoc";
    const fs::path cacheAsPlaced = home_.path() / "switch-cache";
    CopyCache(CacheFolder(), cacheAsPlaced);
    std::vector<double> ours;
    std::vector<double> reference;
    std::vector<double> discarding;
    for (int pair = 0; pair < settings_.pairs; ++pair) {
      fs::copy_file(document, copy, fs::copy_options::overwrite_existing);
      CopyCache(cacheAsPlaced, CacheFolder());
      std::vector<std::string> arguments{"switch", copy.string(), "--high"};
      arguments.insert(arguments.end(), low.begin(), low.end());
      simulator_.ClearJournal();
      ours.push_back(RunProgram(Vchost(arguments)).seconds);
      const std::vector<korvex_sim::JournalEntry> journal = simulator_.Journal();
      const std::vector<std::string> parallel{"curl", "-s", "--no-progress-meter", "--parallel", "--parallel-max", "16",
                                              "--parallel-immediate", "-K"};
      const fs::path config = home_.path() / "switch.curl";
      const fs::path written = home_.path() / "switch-curl-files";
      fs::create_directories(written);
      EmptyFolder(written);
      WriteText(config, CurlConfig(journal, simulator_.HttpBaseURL(), tokens_.accessToken, {}, written));
      std::vector<std::string> curl = parallel;
      curl.push_back(config.string());
      reference.push_back(RunProgram(curl).seconds);
      EmptyFolder(written);
      WriteText(config, CurlConfig(journal, simulator_.HttpBaseURL(), tokens_.accessToken, {}));
      discarding.push_back(RunProgram(curl).seconds);
    }
    std::error_code ignored;
    fs::remove_all(cacheAsPlaced, ignored);
    fs::remove(cacheAsPlaced.string() + ".tally", ignored);
    timings["switch --high 10%"][links] = Median(ours);
    if (links == settings_.large) {
      figures_.push_back(Figure{"switch --high on " + std::to_string(low.size()) + " vs curl writing the files, 16 parallel",
                                Median(ours), Median(reference), 2.0});
      std::printf("scale: switch --high on %zu vs curl to /dev/null, 16 parallel (not judged): ratio %.2f (ours %.3f, "
                  "reference %.3f)\n",
                  low.size(), Median(ours) / Median(discarding), Median(ours), Median(discarding));
    }
  }

  // N import lines in one run against one import line with the N URIs.
  void MeasureImportLines() {
    const int count = settings_.small;
    const Mix mix = MixOf(count, simulator_, *nginx_);
    std::vector<std::string> uris = mix.high;
    uris.insert(uris.end(), mix.low.begin(), mix.low.end());
    uris.insert(uris.end(), mix.web.begin(), mix.web.end());
    const fs::path document = home_.path() / "imports.vcdoc";
    std::string lines;
    for (const std::string& uri : uris) lines += "import " + document.string() + " " + uri + "\n";
    const fs::path file = home_.path() / "imports.txt";
    WriteText(file, lines);
    std::vector<std::string> oneLine{"import", document.string()};
    oneLine.insert(oneLine.end(), uris.begin(), uris.end());
    std::vector<double> ours;
    std::vector<double> reference;
    for (int pair = 0; pair < settings_.pairs; ++pair) {
      for (bool many : {true, false}) {
        EmptyFolder(CacheFolder());
        std::error_code ignored;
        fs::remove(document, ignored);
        RunProgram(Vchost({"new", document.string()}));
        (many ? ours : reference).push_back(RunProgram(Vchost(many ? std::vector<std::string>{"run", file.string()} : oneLine)).seconds);
      }
    }
    figures_.push_back(Figure{std::to_string(count) + " import lines in one run vs one line", Median(ours),
                              Median(reference), 1.5});
  }

  // vchost plugins with many cached files against an empty cache.
  void MeasureStartUp() {
    EmptyFolder(CacheFolder());
    const fs::path empty = home_.folder().makeFolder("empty-home");
    for (int index = 0; index < settings_.cachedFiles; ++index) {
      WriteText(CacheFolder() / ("http-0-0-cached" + std::to_string(index) + ".png"), "c");
    }
    RunProgram(Vchost({"plugins"}));  // the first start after the files appeared walks once
    std::vector<double> ours;
    std::vector<double> reference;
    const std::string ownHome = home_.path().string();
    for (int pair = 0; pair < std::max(settings_.pairs, 5); ++pair) {
      ours.push_back(RunProgram(Vchost({"plugins"})).seconds);
      ::setenv("HOME", empty.c_str(), 1);
      reference.push_back(RunProgram(Vchost({"plugins"})).seconds);
      ::setenv("HOME", ownHome.c_str(), 1);
    }
    figures_.push_back(Figure{"plugins with " + std::to_string(settings_.cachedFiles) + " cached files vs empty cache",
                              Median(ours), Median(reference), 1.3});
  }

  Settings settings_;
  vctest::SandboxedHome home_;
  korvex_sim::Simulator simulator_;
  korvex_sim::TokenPair tokens_;
  std::unique_ptr<vctest::NginxServer> nginx_;
  std::vector<Figure> figures_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 5 && std::string(argv[1]) == "--run-measured") {
    long peakKiB = 0;
    const int status = RunMeasured(std::vector<std::string>(argv + 4, argv + argc), argv[2], peakKiB);
    std::ofstream(argv[3]) << peakKiB << "\n";
    return status < 0 ? 127 : status;
  }
  try {
    Settings settings;
    for (int index = 1; index < argc; ++index) {
      const std::string word = argv[index];
      if (word == "--quick") {
        settings = Settings{100, 1000, 1200, 1, false};
      } else if (word == "--sizes" && index + 1 < argc) {
        const std::string sizes = argv[++index];
        const std::size_t comma = sizes.find(',');
        if (comma == std::string::npos) throw std::runtime_error("--sizes takes SMALL,LARGE");
        settings.small = std::max(10, std::atoi(sizes.substr(0, comma).c_str()));
        settings.large = std::max(settings.small, std::atoi(sizes.substr(comma + 1).c_str()));
      } else {
        settings.pairs = std::max(1, std::atoi(word.c_str()));
      }
    }
    return ScaleBench(settings).Main();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "scale: %s\n", error.what());
    return 2;
  }
}
