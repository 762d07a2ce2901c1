/*
 * Runs nginx from a generated configuration inside a private temporary folder. The constructor
 * finds the program, lays out the folders and hands LoopbackServerProcess a set of callbacks; that
 * class calls prepare for each start attempt, so the configuration is rewritten whenever new ports
 * are picked. Port and URL accessors read the ports of the attempt that succeeded. The log readers
 * and the start-up checks work on files in the same folder.
 */
#include "vctest/NginxServer.h"

#include "vctest/ExecutableFinder.h"

#include <stdexcept>
#include <thread>

namespace vctest {

namespace {

// Goes into the http block. A file "a.svg" is sent as image/svg+xml, while an extension not
// listed, such as "a.bin", falls back to application/octet-stream.
const char* const kMimeTypes = R"(  types {
    text/html html htm;
    text/plain txt;
    text/css css;
    application/json json;
    application/pdf pdf;
    application/postscript eps ps ai;
    image/jpeg jpg jpeg;
    image/png png;
    image/gif gif;
    image/tiff tif tiff;
    image/svg+xml svg;
  }
  default_type application/octet-stream;
)";

// Paths go into the configuration in double quotes; nginx would expand "$" as a
// variable and has no way to escape a quote there, so such paths are refused.
std::string quoted(const std::filesystem::path& path)
{
    const std::string text = path.string();
    if (text.find_first_of("\"\\$") != std::string::npos)
        throw std::runtime_error("NginxServer: unsupported character in path " + text);
    return "\"" + text + "\"";
}

}  // namespace

NginxServer::NginxServer(Options options) : folder_("vctest-nginx"), options_(std::move(options))
{
    // The sbin folders are named explicitly because an ordinary user's PATH often lacks them.
    const std::optional<std::filesystem::path> found = ExecutableFinder::find("nginx", {"/usr/sbin", "/usr/local/sbin"});
    if (!found)
        throw std::runtime_error("NginxServer: nginx not found on PATH nor in /usr/sbin (Debian package nginx-light)");
    executable_ = *found;
    // A document root given by the caller is used as it is; only the default one is created here.
    documentRoot_ = options_.documentRoot ? *options_.documentRoot : folder_.makeFolder("www");
    // nginx does not create the parent folders of its logs and temporary paths, so they must exist
    // before it starts.
    for (const char* sub : {"logs", "temp"})
        folder_.makeFolder(sub);

    LoopbackServerProcess::Settings settings;
    settings.name = "nginx";
    settings.portCount = options_.tls ? 2 : 1;
    // The callbacks keep a pointer to this object, which stays valid because the class cannot be
    // copied or moved.
    settings.prepare = [this](const std::vector<std::uint16_t>& ports) { return prepare(ports); };
    settings.outputFolder = folder_.path();
    // The same file is named by -e and by error_log, so a bind failure shows up here at whatever
    // stage nginx reports it.
    settings.logFiles = {folder_.path() / "logs/error.log"};
    settings.bindFailureMarker = "Address already in use";
    settings.pickPort = options_.pickPort;
    // nginx writes its pid file only after it opened every listening socket.
    settings.hasStarted = [this] { return !TempFolder::readFile(folder_.path() / "nginx.pid").empty(); };
    // The server starts inside this call, which runs prepare, so executable_, documentRoot_ and
    // the folders have to be set before it.
    process_ = std::make_unique<LoopbackServerProcess>(std::move(settings));
}

// process_ is declared last and so destroyed first: nginx is stopped while its folder still
// exists.
NginxServer::~NginxServer() = default;

std::vector<std::string> NginxServer::prepare(const std::vector<std::uint16_t>& ports) const
{
    // A pid file left by an earlier attempt would make hasStarted true before the new nginx has
    // bound anything.
    std::error_code ignored;
    std::filesystem::remove(folder_.path() / "nginx.pid", ignored);
    const std::filesystem::path configurationPath = folder_.writeFile("nginx.conf", configuration(ports));
    // -e sends even the earliest messages to our log instead of the compiled-in path.
    return {executable_.string(),
            "-p",
            folder_.path().string() + "/",
            "-c",
            configurationPath.string(),
            "-e",
            (folder_.path() / "logs/error.log").string()};
}

std::string NginxServer::configuration(const std::vector<std::uint16_t>& ports) const
{
    const std::filesystem::path& base = folder_.path();
    std::string text;
    // In the foreground and without a master, the child that was started is itself the server. A
    // daemonising nginx would exit at once and be taken for a failed start.
    text += "daemon off;\nmaster_process off;\nworker_processes 1;\n";
    text += "pid " + quoted(base / "nginx.pid") + ";\n";
    text += "lock_file " + quoted(base / "nginx.lock") + ";\n";
    text += "error_log " + quoted(base / "logs/error.log") + " info;\n";
    text += "events { worker_connections 256; }\n";
    text += "http {\n";
    text += kMimeTypes;
    text += "  access_log " + quoted(base / "logs/access.log") + ";\n";
    // Without these lines nginx would use its compiled-in folders, which the current user may not
    // be able to write to.
    for (const char* kind : {"client_body", "proxy", "fastcgi", "uwsgi", "scgi"})
        text += std::string("  ") + kind + "_temp_path " + quoted(base / "temp" / kind) + ";\n";
    text += "  sendfile on;\n  keepalive_timeout 30;\n";
    text += options_.httpDirectives + "\n";
    text += "  server {\n";
    text += "    listen 127.0.0.1:" + std::to_string(ports.at(0)) + ";\n";
    if (options_.tls) {
        text += "    listen 127.0.0.1:" + std::to_string(ports.at(1)) + " ssl;\n";
        text += "    ssl_certificate " + quoted(options_.tls->certificate) + ";\n";
        text += "    ssl_certificate_key " + quoted(options_.tls->key) + ";\n";
    }
    text += "    server_name localhost 127.0.0.1;\n";
    text += "    root " + quoted(documentRoot_) + ";\n";
    text += options_.serverDirectives + "\n";
    text += "  }\n}\n";
    return text;
}

std::uint16_t NginxServer::port() const
{
    return process_->ports().at(0);
}

std::uint16_t NginxServer::httpsPort() const
{
    return options_.tls ? process_->ports().at(1) : 0;
}

std::string NginxServer::url() const
{
    return "http://127.0.0.1:" + std::to_string(port());
}

std::string NginxServer::httpsUrl() const
{
    if (!options_.tls)
        throw std::logic_error("NginxServer: started without TLS");
    return "https://127.0.0.1:" + std::to_string(httpsPort());
}

std::filesystem::path NginxServer::writeDocument(const std::filesystem::path& relativePath,
                                                 std::string_view content) const
{
    // The path must be relative: joining an absolute one would replace the document root. The
    // permissions below are 0644, readable by every user.
    const std::filesystem::path target = documentRoot_ / relativePath;
    TempFolder::writeFileAtomically(target, content,
                                    std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                        std::filesystem::perms::group_read | std::filesystem::perms::others_read);
    return target;
}

std::string NginxServer::errorLog() const
{
    return TempFolder::readFile(folder_.path() / "logs/error.log");
}

std::string NginxServer::accessLog() const
{
    return TempFolder::readFile(folder_.path() / "logs/access.log");
}

std::string NginxServer::logWhen(const std::filesystem::path& relativePath,
                                 const std::function<bool(const std::string&)>& ready,
                                 std::chrono::milliseconds bound) const
{
    // The log is read once before the clock matters, so even a zero bound gives a result. When
    // time runs out the text does not satisfy ready, and the caller has to check it.
    const auto deadline = std::chrono::steady_clock::now() + bound;
    std::string text = TempFolder::readFile(folder_.path() / relativePath);
    while (!ready(text) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        text = TempFolder::readFile(folder_.path() / relativePath);
    }
    return text;
}

}  // namespace vctest
