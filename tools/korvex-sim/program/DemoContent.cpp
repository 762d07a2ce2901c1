#include "DemoContent.h"

#include "korvex_sim/Simulator.h"

namespace korvex_sim {

void DemoContent::Load(Simulator& simulator) {
    Asset photo;
    photo.id = "demo-photo";
    photo.name = "demo-photo.jpg";
    photo.original = std::string("\xFF\xD8\xFF\xE0", 4) + std::string(2044, 'p');
    photo.lowResolution = std::string("\xFF\xD8\xFF\xE0", 4) + std::string(252, 'l');
    photo.extension = "jpg";
    photo.dateModified = "2024-05-01T10:00:00Z";
    simulator.PutAsset(photo);

    Asset layout;
    layout.id = "demo-layout";
    layout.name = "demo-layout.indd";
    layout.original = std::string(4096, 'i');
    layout.lowResolution = std::string("\x89PNG", 4) + std::string(124, 'l');
    layout.lowResolutionExtension = "png";
    layout.extension = "indd";
    layout.dateModified = "2024-05-02T11:30:00Z";
    simulator.PutAsset(layout);

    WorkflowMedia media;
    media.jobId = "demo-job";
    media.mediaId = "demo-media";
    media.fileName = "demo-story.indd";
    media.content = std::string(1024, 'w');
    media.version = 3;
    media.dateModified = "2024-05-03T09:15:00+00:00";
    simulator.PutWorkflowMedia(media);

    WebResource page;
    page.path = "/web/page.html";
    page.content = "<!DOCTYPE html><html><body>demo page</body></html>";
    page.contentType = "text/html";
    page.lastModified = 1714557600;   // 2024-05-01 10:00:00 UTC
    simulator.PutWebResource(page);

    // The service's home page: what the connector URL of the properties names.
    WebResource home;
    home.path = "/";
    home.content = "<!DOCTYPE html><html><body>Korvex (simulated)</body></html>";
    home.contentType = "text/html";
    home.lastModified = 1714557600;
    simulator.PutWebResource(home);

    // Someone to sign in as, and the OAuth client the connector ships with
    // (its built-in client id and secret, docs/korvex-client.md), so that
    // `vchost signin` works against the seeded simulator as it comes; the
    // KORVEX_SIM_CLIENT_* variables replace the client.
    simulator.PutUser(kDemoUser, kDemoPassword);
    simulator.SetOAuthClient("d41c7e62-83fa-4e05-97c3-a5b0e2d8f716", "a6e3d1c8-4b72-47d9-8e15-c07f93a2b4e6");

    WebResource moved;
    moved.path = "/web/moved";
    moved.redirectStatus = 301;
    moved.redirectLocation = "/web/page.html";
    simulator.PutWebResource(moved);
}

} // namespace korvex_sim
