// ILinkResourceInfo through the real model plug-in: link resources of a
// document made by its link manager, with URIs and stamps of every shape.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "IDataBase.h"
#include "ILinkManager.h"
#include "ILinkResource.h"
#include "KorvexInfoHostTest.h"
#include "URI.h"

namespace {

// Checks what a link's information object derives when it is read, and how setters and metadata
// change it afterwards. The first two tables vary the URI, then the stamp and the session's link
// preference, and each row runs as a test of its own: inputs are put in place, the resource is
// read, and the getters are compared. The tests after them follow state that builds up in one
// object, such as its resolution, extension and check time, through a second read, a changed URI
// and a reopened document. The last table covers the file type the service reports.
const std::string kMarker = VC_KORVEX_DOMAIN_MARKER;
// Lies outside the two real preferences, 0 and 1, so a row can leave the session's preference
// untouched.
constexpr int32 kNoPreference = -1;

std::string Text(const WideString& text) { return text.GetSystemString(); }

// Builds a stamp whose third word names the resolution and whose JSON tail holds the low URL and
// the original's extension. The arguments go in unescaped, so a quote inside one would end its
// JSON string early.
std::string AssetStamp(const std::string& resolutionWord, const std::string& lowURL, const std::string& highExtension) {
  return "http korvex " + resolutionWord + " 133000000000000000 2048 {\"Data\":{\"LowURL\":\"" + lowURL +
         "\",\"HighExt\":\"" + highExtension + "\"}}";
}

// ---------------------------------------------------------------------------
// URI shapes: what ReadFromResource derives from the URI alone.

struct ShapeCase {
  // Rows name only the fields that differ from these defaults. An omitted expectation is still
  // checked, as empty, false or zero, so a new row has to list each value that reading should
  // fill.
  std::string name{};
  std::string uri{};
  std::string stamp{};
  std::string accountURL{};
  bool read = true;
  bool isHTTPS = false;
  bool isKorvexAsset = false;
  bool isWorkflowFile = false;
  std::string url{};  // empty: the URI text
  std::string assetID{};
  std::string jobID{};
  std::string stateURL{};
  std::string highURL{};
  std::string userURL{};
  // Here 1 is low, 2 is high and 0 means none was derived, as for a plain web link. The session's
  // link preference counts differently: 0 is low and 1 is high.
  int32 resolution = 0;
  std::string extension{};
  std::string plainName{};
  // GoogleTest finds this by argument-dependent lookup and prints the row's name in messages
  // instead of the bytes of the struct.
  friend void PrintTo(const ShapeCase& testCase, std::ostream* out) { *out << testCase.name; }
};

// Must stay above the tables that use it: objects in one source file are initialised in the order
// of their definitions, and a table built earlier would read an unconstructed string. The same
// holds for kMarker, kAsset and kLow.
const std::string kP = "https://dam.example.net";

// Some rows match two rules at once. WorkflowOnTheServiceDomain is both asset and workflow file,
// and the workflow side decides: resolution 2 although the stamp says low, a state URL on the
// account, and no high or user URL. DomainMarkerWithoutMediaPath is an asset by its domain alone,
// so its identifier is empty and the whole URI serves as the base.
const ShapeCase kShapeCases[] = {
    {.name = "ApiMediaWithRest",
     .uri = kP + "/api/v4/media/ABC/?versions=0",
     .stamp = "http korvex high 1 2",
     .isHTTPS = true,
     .isKorvexAsset = true,
     .assetID = "ABC",
     .stateURL = kP + "/api/v4/media/ABC/?versions=0",
     .highURL = kP + "/api/v4/media/ABC/download/?type=original",
     .userURL = kP + "/media/?mediaId=ABC",
     .resolution = 2,
     .plainName = "ABC"},
    {.name = "MediaToTheEnd",
     .uri = "http://dam.example.net/v4/media/ABC",
     .stamp = "http korvex high 1 2",
     .isKorvexAsset = true,
     .assetID = "ABC",
     .stateURL = "http://dam.example.net/api/v4/media/ABC/?versions=0",
     .highURL = "http://dam.example.net/api/v4/media/ABC/download/?type=original",
     .userURL = "http://dam.example.net/media/?mediaId=ABC",
     .resolution = 2,
     .plainName = "ABC"},
    // The identifier ends at a query or a fragment as at a "/".
    {.name = "MediaWithQuery",
     .uri = "http://dam.example.net/v4/media/A?x=1",
     .stamp = "http korvex high 1 2",
     .isKorvexAsset = true,
     .assetID = "A",
     .stateURL = "http://dam.example.net/api/v4/media/A/?versions=0",
     .highURL = "http://dam.example.net/api/v4/media/A/download/?type=original",
     .userURL = "http://dam.example.net/media/?mediaId=A",
     .resolution = 2,
     .plainName = "A"},
    {.name = "MediaWithFragment",
     .uri = "http://dam.example.net/v4/media/A#top",
     .stamp = "http korvex high 1 2",
     .isKorvexAsset = true,
     .assetID = "A",
     .stateURL = "http://dam.example.net/api/v4/media/A/?versions=0",
     .highURL = "http://dam.example.net/api/v4/media/A/download/?type=original",
     .userURL = "http://dam.example.net/media/?mediaId=A",
     .resolution = 2,
     .plainName = "A"},
    {.name = "DomainMarkerWithoutMediaPath",
     .uri = "https://cdn." + kMarker + "pictures/photo.JPG",
     .stamp = "http korvex high 1 2",
     .isHTTPS = true,
     .isKorvexAsset = true,
     .stateURL = "https://cdn." + kMarker + "pictures/photo.JPG/api/v4/media//?versions=0",
     .highURL = "https://cdn." + kMarker + "pictures/photo.JPG/api/v4/media//download/?type=original",
     .userURL = "https://cdn." + kMarker + "pictures/photo.JPG/media/?mediaId=",
     .resolution = 2,
     .extension = "jpg",
     .plainName = "photo.JPG"},
    {.name = "WebLink",
     .uri = "https://www.example.org/images/logo.PNG?size=2",
     .isHTTPS = true,
     .extension = "png",
     .plainName = "logo.PNG"},
    {.name = "WorkflowTrailingSlash",
     .uri = "https://wf.example.net/workflow/asset/J1/M1/",
     .accountURL = "https://acct.example.net/",
     .isHTTPS = true,
     .isWorkflowFile = true,
     .assetID = "M1",
     .jobID = "J1",
     .stateURL = "https://acct.example.net/api/workflow/jobs/J1/media",
     .resolution = 2},
    {.name = "WorkflowFileName",
     .uri = "https://wf.example.net/workflow/asset/J1/M1/report.PDF",
     .accountURL = "https://acct.example.net/",
     .isHTTPS = true,
     .isWorkflowFile = true,
     .assetID = "M1",
     .jobID = "J1",
     .stateURL = "https://acct.example.net/api/workflow/jobs/J1/media",
     .resolution = 2,
     .extension = "pdf",
     .plainName = "report.PDF"},
    {.name = "WorkflowEndingInAssetID",
     .uri = "https://wf.example.net/workflow/asset/J1/M1",
     .accountURL = "https://acct.example.net/",
     .isHTTPS = true,
     .isWorkflowFile = true,
     .assetID = "J1",
     .jobID = "asset",
     .stateURL = "https://acct.example.net/api/workflow/jobs/asset/media",
     .resolution = 2,
     .plainName = "M1"},
    {.name = "WorkflowWithoutAccountURL",
     .uri = "http://wf.example.net/workflow/asset/J1/M1/",
     .isWorkflowFile = true,
     .assetID = "M1",
     .jobID = "J1",
     .stateURL = "api/workflow/jobs/J1/media",
     .resolution = 2},
    {.name = "WorkflowOnTheServiceDomain",
     .uri = "https://app." + kMarker + "workflow/asset/J2/M2/",
     .stamp = "http korvex low 1 2",
     .accountURL = "https://acct.example.net/",
     .isHTTPS = true,
     .isKorvexAsset = true,
     .isWorkflowFile = true,
     .assetID = "M2",
     .jobID = "J2",
     .stateURL = "https://acct.example.net/api/workflow/jobs/J2/media",
     .resolution = 2,
     .plainName = "M2"},
    {.name = "UpperCaseScheme",
     .uri = "HTTPS://dam.example.net/v4/media/Q",
     .stamp = "http korvex high 1 2",
     .isHTTPS = true,
     .isKorvexAsset = true,
     .assetID = "Q",
     .stateURL = "HTTPS://dam.example.net/api/v4/media/Q/?versions=0",
     .highURL = "HTTPS://dam.example.net/api/v4/media/Q/download/?type=original",
     .userURL = "HTTPS://dam.example.net/media/?mediaId=Q",
     .resolution = 2,
     .plainName = "Q"},
    {.name = "BlankInPathIsEncoded",
     .uri = "https://www.example.org/a b.gif",
     .isHTTPS = true,
     .url = "https://www.example.org/a%20b.gif",
     .extension = "gif",
     .plainName = "a b.gif"},
    {.name = "FileScheme", .uri = "file:///tmp/v4/media/A.png", .read = false},
    {.name = "NoScheme", .uri = "/v4/media/A.png", .read = false},
};

// WithParamInterface adds GetParam to a fixture that already has its own test base. SetUp runs for
// each row, so rows do not share a document.
class ResourceShapeTest : public KorvexInfoHostTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(ResourceShapeTest, ReadFromResourceDerivesKindIdentifiersAndURLs) {
  const ShapeCase& expected = GetParam();
  // Set before the resource exists, so that it is in place whenever the URI is read. A workflow's
  // state URL is built on it; without one the expected URL is the relative
  // "api/workflow/jobs/J1/media".
  if (!expected.accountURL.empty()) SetAccountURL(expected.accountURL);
  // InfoOf is used here rather than ReadResource because the result of the read is itself checked,
  // and the file and scheme-less rows expect it to be false.
  InterfacePtr<ILinkResourceInfo> info = InfoOf(CreateResource(expected.uri, expected.stamp));
  ASSERT_TRUE(info);

  EXPECT_EQ(info->ReadFromResource(), expected.read);
  // An unread resource has no URL. Otherwise the row's own text counts, and failing that the URI:
  // "a b.gif" is expected as "a%20b.gif" in the URL, while its display name keeps the blank.
  const std::string url = !expected.read ? "" : expected.url.empty() ? expected.uri : expected.url;
  EXPECT_EQ(info->IsHTTP(), expected.read);
  EXPECT_EQ(info->IsHTTPS(), expected.isHTTPS);
  EXPECT_EQ(info->IsKorvexAsset(), expected.isKorvexAsset);
  EXPECT_EQ(info->IsWorkflowFile(), expected.isWorkflowFile);
  // These three answers are the same for all rows, even those that are not read: until something
  // reports otherwise, a link counts as a possible document, authenticated and authorized.
  EXPECT_FALSE(info->IsNotDocumentType());
  EXPECT_TRUE(info->IsAuthenticated());
  EXPECT_TRUE(info->IsAuthorized());
  EXPECT_EQ(info->GetURL(), url);
  // A user URL derived by reading does not become the long name, so asset rows expect the plain
  // URL here. One given through SetUserURL does, as a later test shows.
  EXPECT_EQ(info->GetLongName(), url);
  EXPECT_EQ(info->GetAssetID(), expected.assetID);
  EXPECT_EQ(info->GetJobID(), expected.jobID);
  EXPECT_EQ(info->GetStateURL(), expected.stateURL);
  EXPECT_EQ(info->GetHighURL(), expected.highURL);
  EXPECT_EQ(info->GetUserURL(), expected.userURL);
  EXPECT_EQ(info->GetResolution(), expected.resolution);
  EXPECT_EQ(info->GetExtension(), expected.extension);
  // The plain name keeps the URI's spelling, while the extension is lowered: "photo.JPG" stays as
  // it is and the extension is "jpg".
  EXPECT_EQ(Text(info->GetDisplayName(true)), expected.plainName);
  EXPECT_EQ(info->GetVersion(), "");
  EXPECT_EQ(info->GetLastCheckTime(), 0u);
}

// The row's name becomes part of the test's name, so it must be unique within the table and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Shapes, ResourceShapeTest, ::testing::ValuesIn(kShapeCases),
                         [](const ::testing::TestParamInfo<ShapeCase>& info) { return info.param.name; });

// ---------------------------------------------------------------------------
// Asset stamps and the link preference: resolution, metadata, renditions.

struct StampCase {
  std::string name{};
  std::string uri{};
  std::string stamp{};
  int32 linkPreference = kNoPreference;
  int32 resolution = 0;
  std::string lowURL{};
  std::string extension{};  // GetExtension
  // Says which URL to expect, not that there is one. At low resolution without metadata the
  // rendition URL is the empty low URL; it does not fall back to the high one.
  bool renditionIsLow = false;
  std::string displayName{};  // GetDisplayName(false)
  friend void PrintTo(const StampCase& testCase, std::ostream* out) { *out << testCase.name; }
};

// The final slash leaves no file name in the URI, so the name falls back to the identifier "ABC"
// and the extension has to come from the metadata. Appending "photo.JPG" gives the URI both, with
// the same identifier.
const std::string kAsset = kP + "/api/v4/media/ABC/";
// The query after ".jpg" checks that the extension is taken from the path alone.
const std::string kLow = "https://cdn.example.net/r/ABC.jpg?sig=1";

// LowWord and HighWord set the preference against the stamp, so they pass only if the stamp's word
// wins. The extension follows the rendition: "jpg" from the low URL at low resolution, "tif" from
// HighExt at high. In QuoteInLowURL the stray quote ends the value at ".../r/a", which leaves no
// extension to add to "ABC".
const StampCase kStampCases[] = {
    {.name = "LowWord",
     .uri = kAsset,
     .stamp = AssetStamp("low", kLow, "tif"),
     .linkPreference = 1,
     .resolution = 1,
     .lowURL = kLow,
     .extension = "jpg",
     .renditionIsLow = true,
     .displayName = "ABC.jpg"},
    {.name = "HighWord",
     .uri = kAsset,
     .stamp = AssetStamp("high", kLow, "tif"),
     .linkPreference = 0,
     .resolution = 2,
     .lowURL = kLow,
     .extension = "tif",
     .displayName = "ABC.tif"},
    {.name = "EmptyStampPreferenceHigh", .uri = kAsset, .linkPreference = 1, .resolution = 2, .displayName = "ABC"},
    {.name = "EmptyStampPreferenceLow",
     .uri = kAsset,
     .linkPreference = 0,
     .resolution = 1,
     .renditionIsLow = true,
     .displayName = "ABC"},
    {.name = "WordWithoutMetadata",
     .uri = kAsset,
     .stamp = "http korvex low 1 2",
     .resolution = 1,
     .renditionIsLow = true,
     .displayName = "ABC"},
    {.name = "QuoteInLowURL",
     .uri = kAsset,
     .stamp = "http korvex low 1 2 {\"Data\":{\"LowURL\":\"https://cdn.example.net/r/a\"b.png\",\"HighExt\":\"tif\"}}",
     .resolution = 1,
     .lowURL = "https://cdn.example.net/r/a",
     .extension = "",
     .renditionIsLow = true,
     .displayName = "ABC"},
    {.name = "URIExtensionWinsOverMetadata",
     .uri = kAsset + "photo.JPG",
     .stamp = AssetStamp("high", kLow, "tif"),
     .resolution = 2,
     .lowURL = kLow,
     .extension = "jpg",
     .displayName = "photo.jpg"},
};

class AssetStampTest : public KorvexInfoHostTest, public ::testing::WithParamInterface<StampCase> {};

TEST_P(AssetStampTest, ResolutionAndMetadataComeFromTheStampOrThePreference) {
  const StampCase& expected = GetParam();
  // Has to precede the read, since a stamp without a resolution word takes the resolution from the
  // preference at that time.
  if (expected.linkPreference != kNoPreference) SetLinkPreference(expected.linkPreference);
  InterfacePtr<ILinkResourceInfo> info = ReadResource(expected.uri, expected.stamp);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->GetResolution(), expected.resolution);
  // Until a file type has been resolved, the link is named after the original, even at low
  // resolution.
  EXPECT_EQ(info->GetNamingURL(), info->GetHighURL());
  EXPECT_EQ(info->GetExtension(), expected.extension);
  EXPECT_EQ(info->GetRenditionURL(), expected.renditionIsLow ? expected.lowURL : info->GetHighURL());
  // With false, the name gets the derived extension: "ABC" becomes "ABC.jpg" at low resolution,
  // and "photo.JPG" becomes "photo.jpg".
  EXPECT_EQ(Text(info->GetDisplayName(false)), expected.displayName);
  // Keeps the comparisons above from passing on two empty strings.
  EXPECT_NE(info->GetHighURL(), "");
}

INSTANTIATE_TEST_SUITE_P(Stamps, AssetStampTest, ::testing::ValuesIn(kStampCases),
                         [](const ::testing::TestParamInfo<StampCase>& info) { return info.param.name; });

// ---------------------------------------------------------------------------
// Renditions by resolution, and what survives reading again.

using LinkResourceInfoTest = KorvexInfoHostTest;

TEST_F(LinkResourceInfoTest, RenditionURLFollowsTheResolutionOfAssetLinksOnly) {
  InterfacePtr<ILinkResourceInfo> asset = ReadResource(kAsset, AssetStamp("low", kLow, "tif"));
  // The URI alone gives a workflow link no high URL; it comes from HighURL in the stamp's
  // metadata.
  InterfacePtr<ILinkResourceInfo> workflow = ReadResource(
      "https://wf.example.net/workflow/asset/J/M/",
      "http korvex wf 2 {\"Data\":{\"Version\":\"2\",\"Name\":\"B.indd\",\"HighURL\":\"https://files.example.net/B.indd\"}}");
  ASSERT_TRUE(asset && workflow);
  const std::string high = asset->GetHighURL();
  struct Case {
    int32 resolution;
    std::string assetRendition;
  };
  // Only 1 selects the low URL of an asset. The value 0, which is neither low nor high, gets the
  // high one like 2.
  for (const Case& testCase : {Case{0, high}, Case{1, kLow}, Case{2, high}}) {
    asset->SetResolution(testCase.resolution);
    workflow->SetResolution(testCase.resolution);
    EXPECT_EQ(asset->GetRenditionURL(), testCase.assetRendition) << testCase.resolution;
    EXPECT_EQ(workflow->GetRenditionURL(), "https://files.example.net/B.indd") << testCase.resolution;
  }
}

TEST_F(LinkResourceInfoTest, LaterAssetMetadataNeverReplacesAKnownExtension) {
  struct Case {
    std::string uri;
    std::string extensionAfterRead;
  };
  // The first takes its extension from the URI, the second from the stamp.
  for (const Case& testCase : {Case{kAsset + "photo.JPG", "jpg"}, Case{kAsset, "tif"}}) {
    InterfacePtr<ILinkResourceInfo> info = ReadResource(testCase.uri, AssetStamp("high", kLow, "tif"));
    ASSERT_TRUE(info);
    ASSERT_EQ(info->GetExtension(), testCase.extensionAfterRead);
    const std::string newLow = "https://cdn.example.net/r/new.png";
    // "png" and "psd" differ from both extensions known after the read, so taking either from the
    // new metadata would show.
    info->ApplyAssetMetadata(WideString(AssetStamp("high", newLow, "psd")));
    EXPECT_EQ(info->GetExtension(), testCase.extensionAfterRead) << testCase.uri;
    // The stamp said high, so the low URL shows through GetRenditionURL only after this switch.
    info->SetResolution(ILinkResourceInfo::kResolutionLow);
    EXPECT_EQ(info->GetRenditionURL(), newLow) << "the low URL is always taken";
  }
}

TEST_F(LinkResourceInfoTest, WorkflowMetadataFromTheStampAndTheURIName) {
  const std::string stamp =
      "http korvex wf 3 {\"Data\":{\"Version\":\"3\",\"Name\":\"Brochure.indd\",\"HighURL\":\"https://files.example.net/"
      "Brochure.indd\"}}";
  InterfacePtr<ILinkResourceInfo> info = ReadResource("https://wf.example.net/workflow/asset/J/M/", stamp);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->GetVersion(), "3");
  EXPECT_EQ(info->GetHighURL(), "https://files.example.net/Brochure.indd");
  // The stamp's third word is "wf", not a resolution; a workflow file is high regardless.
  EXPECT_EQ(info->GetResolution(), ILinkResourceInfo::kResolutionHigh);
  // The URI's own (empty) file name replaces the metadata's name on reading ...
  EXPECT_EQ(Text(info->GetDisplayName(true)), "");
  // ... and the state checker's later metadata sets it.
  info->ApplyWorkflowMetadata(WideString(stamp));
  EXPECT_EQ(Text(info->GetDisplayName(true)), "Brochure.indd");
  // The metadata's name already ends in its extension, which is not added a second time.
  EXPECT_EQ(Text(info->GetDisplayName(false)), "Brochure.indd");
}

TEST_F(LinkResourceInfoTest, ReadingAgainResetsAllButResolutionAndFileType) {
  // The reference is kept because the test later changes the URI on the resource behind the same
  // information object.
  UIDRef resource = CreateResource(kAsset, AssetStamp("high", kLow, "tif"));
  InterfacePtr<ILinkResourceInfo> info = InfoOf(resource);
  ASSERT_TRUE(info && info->ReadFromResource());
  // Each value set from here on differs from what a read yields, such as low against the stamp's
  // "high", so the checks after the second read can tell a kept value from a reset one.
  info->SetResolution(ILinkResourceInfo::kResolutionLow);
  info->SetFileType(PMString("psd"));
  info->SetAuthenticated(false);
  info->SetAuthorized(false);
  info->SetLastCheckTime(500);
  info->SetLastCheckTime(300);
  EXPECT_EQ(info->GetLastCheckTime(), 500u) << "the check time only grows";
  info->SetUserURL("https://app.example.net/page");
  EXPECT_EQ(info->GetUserURL(), "https://app.example.net/page");
  EXPECT_EQ(info->GetLongName(), "https://app.example.net/page");

  ASSERT_TRUE(info->ReadFromResource());
  EXPECT_EQ(info->GetResolution(), ILinkResourceInfo::kResolutionLow)
      << "a chosen resolution survives, whatever the stamp says";
  EXPECT_EQ(info->GetStoredFileType().GetUTF8String(), "psd");
  EXPECT_TRUE(info->IsAuthenticated());
  EXPECT_TRUE(info->IsAuthorized());
  // The setter ignores smaller times, so it is the read that takes 500 back to 0.
  EXPECT_EQ(info->GetLastCheckTime(), 0u);
  EXPECT_EQ(info->GetUserURL(), kP + "/media/?mediaId=ABC");
  EXPECT_EQ(info->GetLongName(), kAsset);

  // A resource whose URI is no longer http stays reset.
  InterfacePtr<ILinkResource> linkResource(resource, UseDefaultIID());
  ASSERT_TRUE(linkResource);
  linkResource->SetURI(URI(WideString("file:///tmp/ABC.tif")));
  // The failed read still clears what the earlier one derived; without that, the link would go on
  // reporting the asset at its old URI.
  EXPECT_FALSE(info->ReadFromResource());
  EXPECT_FALSE(info->IsHTTP());
  EXPECT_FALSE(info->IsKorvexAsset());
  EXPECT_EQ(info->GetURL(), "");
  EXPECT_EQ(info->GetHighURL(), "");
  EXPECT_EQ(info->GetAssetID(), "");
  // The chosen resolution outlasts a failed read as well.
  EXPECT_EQ(info->GetResolution(), ILinkResourceInfo::kResolutionLow);
}

TEST_F(LinkResourceInfoTest, ReopenedDocumentDerivesTheResolutionFromTheStamp) {
  ASSERT_TRUE(CreateResource(kAsset, AssetStamp("low", kLow, "tif")).IsValid());
  const std::string path = (home().path() / "low.vcdoc").string();
  std::string error;
  ASSERT_EQ(session().SaveDocument(document(), path, error), kSuccess) << error;
  // From here on document() refers to a closed database, so the rest of the test goes through the
  // reopened one.
  session().CloseDocument(document());

  IDataBase* reopened = session().OpenDocument(path, error);
  ASSERT_NE(reopened, nullptr) << error;
  InterfacePtr<ILinkManager> manager(reopened, reopened->GetRootUID(), UseDefaultIID());
  ASSERT_TRUE(manager);
  // The list is tied to the reopened database because a UID has meaning only within its own;
  // GetRef below combines the two.
  UIDList resources(reopened);
  manager->QueryResources(LinkResourceQuery(), resources);
  ASSERT_EQ(resources.Length(), 1);
  InterfacePtr<ILinkResourceInfo> info = InfoOf(resources.GetRef(0));
  ASSERT_TRUE(info);
  // Nothing of the information is saved: the host read it again from the
  // resource's URI and stamp (whose word says low) when it opened the
  // document, as its Links panel does.
  EXPECT_TRUE(info->IsReadFrom(URI(WideString(kAsset))));
  EXPECT_EQ(info->GetResolution(), ILinkResourceInfo::kResolutionLow);
  EXPECT_EQ(info->GetRenditionURL(), kLow);
  // Read again, it derives the same.
  ASSERT_TRUE(info->ReadFromResource());
  EXPECT_EQ(info->GetResolution(), ILinkResourceInfo::kResolutionLow);
  EXPECT_EQ(info->GetRenditionURL(), kLow);
}

// ---------------------------------------------------------------------------
// File types reported by the service (the fake facade answers the URL's
// "filetype=" parameter; a URL without one is a failed request).

struct FileTypeCase {
  std::string name;
  std::string reported;  // empty: no answer
  bool isDocumentType;
  friend void PrintTo(const FileTypeCase& testCase, std::ostream* out) { *out << testCase.name; }
};

// The match is on the exact lower-case text, so "INDD" is no document type. A failed request also
// counts as none and leaves the stored type empty.
const FileTypeCase kFileTypeCases[] = {
    {"InDesignDocument", "indd", true}, {"Word", "docx", true},   {"IDML", "idml", true},
    {"Picture", "png", false},          {"UpperCase", "INDD", false}, {"FailedRequest", "", false},
};

class ResolveFileTypeTest : public KorvexInfoHostTest, public ::testing::WithParamInterface<FileTypeCase> {};

TEST_P(ResolveFileTypeTest, DocumentTypesAreMatchedExactly) {
  const FileTypeCase& testCase = GetParam();
  InterfacePtr<ILinkResourceInfo> info = ReadResource(kAsset, AssetStamp("low", kLow, "tif"));
  ASSERT_TRUE(info);
  // An empty type leaves the parameter out, which makes the fake facade fail the request.
  const std::string url =
      "https://files.example.net/original" + (testCase.reported.empty() ? "" : "?filetype=" + testCase.reported);

  EXPECT_EQ(info->ResolveFileType(url), testCase.isDocumentType);
  EXPECT_EQ(info->IsNotDocumentType(), !testCase.isDocumentType);
  // The URL asked about becomes the high URL whatever the answer, even after a failed request.
  EXPECT_EQ(info->GetHighURL(), url);
  EXPECT_EQ(info->GetStoredFileType().GetUTF8String(), testCase.reported);
  // Documents are named after the original, other files after the rendition.
  EXPECT_EQ(info->GetNamingURL(), testCase.isDocumentType ? url : kLow);
  // At low resolution a document reports the rendition's type.
  EXPECT_EQ(info->GetFileType().GetUTF8String(), testCase.isDocumentType ? "jpg" : testCase.reported);
  info->SetResolution(ILinkResourceInfo::kResolutionHigh);
  EXPECT_EQ(info->GetFileType().GetUTF8String(), testCase.reported);
}

INSTANTIATE_TEST_SUITE_P(Answers, ResolveFileTypeTest, ::testing::ValuesIn(kFileTypeCases),
                         [](const ::testing::TestParamInfo<FileTypeCase>& info) { return info.param.name; });

}  // namespace
