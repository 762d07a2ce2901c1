/*
 * Builds everything one squid instance needs inside folder_ and leaves starting and watching it to
 * LoopbackServerProcess. The constructor checks the options, locates the programs and writes the
 * password file before it creates process_. That object gets two callbacks into this one:
 * prepare() turns a port into squid.conf and a command line, and the other looks in cache.log for
 * squid's ready message. The file names in folder_ tie the parts together, so the paths in
 * configuration() must match those the constructor and the log readers use.
 */
#include "vctest/SquidServer.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "vctest/ExecutableFinder.h"

namespace vctest {

namespace {

// Keeps out the characters that would change the meaning of the "user:password" line, such as a
// colon or a line break; "digest-pw-1" passes, "a:b" and an empty text do not. The lambda takes
// unsigned char because std::isalnum is undefined for negative values.
bool isPlainWord(const std::string& text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char character) {
        return std::isalnum(character) != 0 || character == '.' || character == '_' || character == '-';
    });
}

const char* const kDigestHelper = "/usr/lib/squid/digest_file_auth";

// As root, squid and its helpers run as this user of the Debian package.
const char* const kUnprivilegedUser = "proxy";

}  // namespace

SquidServer::SquidServer() : SquidServer(Options{}) {}

// folder_ is complete before the body runs, so a throw below still destroys it and removes what
// was written.
SquidServer::SquidServer(Options options) : folder_("vctest-squid"), options_(std::move(options))
{
    if (!isPlainWord(options_.user) || !isPlainWord(options_.password))
        throw std::runtime_error("SquidServer: user and password must be plain words ([A-Za-z0-9._-])");
    const std::optional<std::filesystem::path> found = ExecutableFinder::find("squid", {"/usr/sbin", "/usr/bin"});
    if (!found || !std::filesystem::exists(kDigestHelper))
        throw std::runtime_error("SquidServer: squid or its digest_file_auth not found (Debian package squid)");
    executable_ = *found;
    digestHelper_ = kDigestHelper;
    // Must come before the chown below, which needs the file to exist.
    folder_.writeFile("passwords", options_.user + ":" + options_.password + "\n",
                      std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // The folder has mode 0700 and the password file 0600, so after squid drops root its helper
    // could read neither unless their owner changes too.
    if (::geteuid() == 0) {
        const passwd* proxy = ::getpwnam(kUnprivilegedUser);
        if (proxy == nullptr) throw std::runtime_error("SquidServer: no user \"proxy\" to run squid as");
        for (const std::filesystem::path& path : {folder_.path(), folder_.path() / "passwords"}) {
            if (::chown(path.c_str(), proxy->pw_uid, proxy->pw_gid) != 0)
                throw std::runtime_error("SquidServer: cannot hand " + path.string() + " to the proxy user");
        }
    }

    LoopbackServerProcess::Settings settings;
    settings.name = "squid";
    // Capturing this is sound because the class can be neither copied nor moved.
    settings.prepare = [this](const std::vector<std::uint16_t>& ports) { return prepare(ports); };
    settings.outputFolder = folder_.path();
    settings.logFiles = {folder_.path() / "cache.log"};
    settings.bindFailureMarker = "Address already in use";
    // Before squid has created cache.log, cacheLog() returns an empty string, so this is simply
    // false.
    settings.hasStarted = [this] { return cacheLog().find("Accepting HTTP Socket connections") != std::string::npos; };
    process_ = std::make_unique<LoopbackServerProcess>(std::move(settings));
}

// Members go in reverse order: process_ is destroyed before folder_, whose files the process and
// its callbacks use.
SquidServer::~SquidServer() = default;

// Each call replaces squid.conf, so a call with another port takes full effect. An empty port list
// throws std::out_of_range.
std::vector<std::string> SquidServer::prepare(const std::vector<std::uint16_t>& ports) const
{
    const std::filesystem::path configurationPath = folder_.writeFile("squid.conf", configuration(ports.at(0)));
    // -N keeps it in the foreground, so we own the process we started.
    return {executable_.string(), "-N", "-f", configurationPath.string()};
}

std::string SquidServer::configuration(std::uint16_t port) const
{
    const std::filesystem::path& base = folder_.path();
    std::string text;
    text += "http_port 127.0.0.1:" + std::to_string(port) + "\n";
    if (::geteuid() == 0) text += std::string("cache_effective_user ") + kUnprivilegedUser + "\n";
    text += "pid_filename " + (base / "squid.pid").string() + "\n";
    text += "cache_log " + (base / "cache.log").string() + "\n";
    text += "access_log stdio:" + (base / "access.log").string() + "\n";
    text += "coredump_dir " + base.string() + "\n";
    text += "netdb_filename none\n";
    text += "pinger_enable off\n";
    text += "cache deny all\n";
    text += "cache_mem 8 MB\n";
    // Without this squid waits for open client connections when told to stop, which would slow
    // down each test.
    text += "shutdown_lifetime 0 seconds\n";
    // Name lookups stay on the machine too.
    text += "dns_nameservers 127.0.0.1\n";
    text += "visible_hostname vctest-squid\n";
    text += "auth_param digest program " + digestHelper_.string() + " " + (base / "passwords").string() + "\n";
    text += "auth_param digest children 2 startup=1 idle=1\n";
    text += "auth_param digest realm vctest-squid\n";
    text += "acl from_loopback src 127.0.0.1\n";
    text += "acl to_loopback dst 127.0.0.1\n";
    text += "acl office_users proxy_auth REQUIRED\n";
    // Squid applies the first http_access line that matches, so the order counts. Both loopback
    // checks precede the allow line: even a client with valid credentials is refused another
    // destination.
    text += "http_access deny !from_loopback\n";
    text += "http_access deny !to_loopback\n";
    text += "http_access allow office_users\n";
    text += "http_access deny all\n";
    return text;
}

std::string SquidServer::accessLog() const
{
    return TempFolder::readFile(folder_.path() / "access.log");
}

std::string SquidServer::cacheLog() const
{
    return TempFolder::readFile(folder_.path() / "cache.log");
}

}  // namespace vctest
