/*
 * Writes tinyproxy's filter and configuration files and gives LoopbackServerProcess the callbacks
 * to run it: prepare writes the configuration for a port and returns the command line, while
 * hasStarted searches the log for the readiness message. Both callbacks capture this and read the
 * other members, so folder_, options_ and executable_ are filled in before process_ is created.
 * process_ is declared last and so destroyed first, while the folder and its log still exist.
 */
#include "vctest/TinyproxyServer.h"

#include "vctest/ExecutableFinder.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace vctest {

namespace {

bool isPlainWord(const std::string& text)
{
    // Empty text is refused explicitly, since all_of is true for an empty range. The unsigned char
    // parameter matters because isalnum is undefined for negative values.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char character) {
        return std::isalnum(character) != 0 || character == '.' || character == '_' || character == '-';
    });
}

// Extended regular expressions over the destination host name.
const char* const kLoopbackOnlyFilter = "^127\\.0\\.0\\.1$\n^localhost$\n";

}  // namespace

TinyproxyServer::TinyproxyServer(Options options) : folder_("vctest-tinyproxy"), options_(std::move(options))
{
    if (options_.basicAuth && !(isPlainWord(options_.basicAuth->user) && isPlainWord(options_.basicAuth->password)))
        throw std::runtime_error("TinyproxyServer: BasicAuth user and password must be plain words ([A-Za-z0-9._-])");
    // The configuration puts paths between double quotes, so a quote inside the path would end the
    // value early.
    if (folder_.path().string().find('"') != std::string::npos)
        throw std::runtime_error("TinyproxyServer: unsupported character in " + folder_.path().string());
    const std::optional<std::filesystem::path> found = ExecutableFinder::find("tinyproxy", {"/usr/bin", "/usr/sbin"});
    if (!found)
        throw std::runtime_error("TinyproxyServer: tinyproxy not found on PATH (Debian package tinyproxy)");
    executable_ = *found;
    folder_.writeFile("filter", kLoopbackOnlyFilter);

    LoopbackServerProcess::Settings settings;
    settings.name = "tinyproxy";
    settings.prepare = [this](const std::vector<std::uint16_t>& ports) { return prepare(ports); };
    settings.outputFolder = folder_.path();
    settings.logFiles = {logPath()};
    settings.bindFailureMarker = "Could not create listening sockets";
    settings.pickPort = options_.pickPort;
    // Logged after the listening sockets are open.
    settings.hasStarted = [this] { return log().find("Accepting connections") != std::string::npos; };
    process_ = std::make_unique<LoopbackServerProcess>(std::move(settings));
}

TinyproxyServer::~TinyproxyServer() = default;

std::vector<std::string> TinyproxyServer::prepare(const std::vector<std::uint16_t>& ports) const
{
    // Rewritten on each call, so the file always carries the port of the latest call; at(0) throws
    // if no port is given.
    const std::filesystem::path configurationPath = folder_.writeFile("tinyproxy.conf", configuration(ports.at(0)));
    // -d keeps it in the foreground, so we own the process we started.
    return {executable_.string(), "-d", "-c", configurationPath.string()};
}

std::string TinyproxyServer::configuration(std::uint16_t port) const
{
    const std::filesystem::path& base = folder_.path();
    std::string text;
    text += "Listen 127.0.0.1\n";
    text += "Port " + std::to_string(port) + "\n";
    text += "Allow 127.0.0.1\n";
    text += "Timeout 60\n";
    text += "MaxClients 64\n";
    text += "LogLevel Info\n";
    text += "LogFile \"" + logPath().string() + "\"\n";
    text += "PidFile \"" + (base / "tinyproxy.pid").string() + "\"\n";
    text += "Filter \"" + (base / "filter").string() + "\"\n";
    text += "FilterType ere\n";
    // Turns the filter into an allow list: a host that matches none of its patterns is refused.
    text += "FilterDefaultDeny Yes\n";
    for (const std::uint16_t connectPort : options_.connectPorts)
        text += "ConnectPort " + std::to_string(connectPort) + "\n";
    // Both values are written unquoted, which is why the constructor admits no spaces or line
    // breaks: they would split the directive.
    if (options_.basicAuth)
        text += "BasicAuth " + options_.basicAuth->user + " " + options_.basicAuth->password + "\n";
    return text;
}

std::string TinyproxyServer::url() const
{
    return "http://127.0.0.1:" + std::to_string(port());
}

std::filesystem::path TinyproxyServer::logPath() const
{
    return folder_.path() / "tinyproxy.log";
}

std::string TinyproxyServer::log() const
{
    return TempFolder::readFile(logPath());
}

}  // namespace vctest
