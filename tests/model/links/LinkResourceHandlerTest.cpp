// The HTTP link resources end to end: the real loader, the model plug-in's
// service, factory and handler, the Korvex simulator and nginx.
#include <gtest/gtest.h>

#include <random>

#include "ErrorUtils.h"
#include "FileTypeRegistry.h"
#include "ILinkResource.h"
#include "ILinkResourceFactory.h"
#include "ILinkResourceStateUpdater.h"
#include "LinkHandlerHostTest.h"
#include "LinkResourceFactories.h"
#include "StreamUtil.h"
#include "vctest/TempFolder.h"

namespace {

// The same size and seed give the same bytes on each run, so a failure can be repeated. Tests that
// compare two contents pass different seeds. The bytes can include zeros, so the result must be
// handled by its length and not as a C string.
std::string RandomBytes(std::size_t size, unsigned seed) {
  std::mt19937 generator(seed);
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(generator() & 0xFF);
  return bytes;
}

// Matches by substring, so a name that is part of a longer boss name is found as well. The answer
// holds only for the moment of the call; the tests ask before and after releasing a stream.
bool HasLiveBoss(vchost::HostSession& session, const std::string& name) {
  for (const std::string& line : session.LiveBosses()) {
    if (line.find(name) != std::string::npos) return true;
  }
  return false;
}

using LinkResourceHandlerTest = LinkHandlerHostTest;

TEST_F(LinkResourceHandlerTest, TheFactoryServesHttpAndHttpsOnlyAndItsHandlersAnswerTheConstantOperations) {
  InterfacePtr<ILinkResourceFactory> factory(LinkResourceFactories::QueryFactory(WideString("HTTP")));
  ASSERT_TRUE(factory);
  // The list is filled beforehand, with a scheme the factory does not serve and one it does, to
  // show that GetSchemes replaces the contents and does not append to them.
  std::vector<WideString> schemes{WideString("ftp"), WideString("http")};
  factory->GetSchemes(schemes);
  EXPECT_EQ(schemes, (std::vector<WideString>{WideString("http"), WideString("https")}));
  EXPECT_FALSE(InterfacePtr<ILinkResourceFactory>(LinkResourceFactories::QueryFactory(WideString("file"))));
  // The updater is asked only for its constant support flags, so an empty UIDRef and URI are
  // enough to create it.
  InterfacePtr<ILinkResourceStateUpdater> updater(factory->CreateStateUpdater(UIDRef(), URI()));
  ASSERT_TRUE(updater) << "the resources have state checking";
  EXPECT_EQ(updater->GetSyncUpdateSupport(), 1);
  EXPECT_EQ(updater->GetAsyncUpdateSupport(), 1);
  EXPECT_EQ(updater->GetCancelSupport(), 1);
  EXPECT_EQ(updater->GetWaitSupport(), 1);

  const UIDRef resource = Resource(nginx().url() + "/a.jpg");
  InterfacePtr<ILinkResourceHandler> handler = HandlerOf(resource);
  ASSERT_TRUE(handler);
  // The scheme is compared without regard to case, but the path is not: below, `/a.jpg` and
  // `/A.jpg` are different resources.
  EXPECT_TRUE(handler->IsResourceURIValid(resource, URI(WideString("HTTP://example.org/a.jpg"))));
  EXPECT_TRUE(handler->IsResourceURIValid(resource, URI(WideString("hTTpS://example.org/a.jpg"))));
  EXPECT_FALSE(handler->IsResourceURIValid(resource, URI(WideString("file:///tmp/a.jpg"))));
  EXPECT_TRUE(handler->AreResourceIdsEquivalent(URIOf(resource), URI(WideString(nginx().url() + "/a.jpg"))));
  EXPECT_FALSE(handler->AreResourceIdsEquivalent(URIOf(resource), URI(WideString(nginx().url() + "/A.jpg"))));

  // The operations that answer constants.
  const URI uri = URIOf(resource);
  EXPECT_TRUE(handler->CanCreateResourceStream(resource, uri, kFalse));
  // The refusal for kTrue agrees with the lines below, where no write stream is made and the
  // resource reports itself as read-only.
  EXPECT_FALSE(handler->CanCreateResourceStream(resource, uri, kTrue));
  EXPECT_EQ(handler->CreateResourceWriteStream(resource, uri), nullptr);
  EXPECT_FALSE(handler->CanWriteResource(resource, uri));
  EXPECT_TRUE(handler->IsResourceReadOnly(resource, uri));
  EXPECT_EQ(handler->RevealResource(resource, uri), kFailure);
  EXPECT_TRUE(handler->CanEnsureLocalFile(resource, uri));
  // A background fetch is not offered: the callback is released, not called.
  class Callback : public IPMUnknown {
   public:
    IPMUnknown* QueryInterface(PMIID) const override { return nullptr; }
    void AddRef() const override { ++count; }
    void Release() const override { --count; }
    // Starts at 1 for the reference that is handed over with the call. Release only counts and
    // deletes nothing, since the object lives on the stack. The field is mutable because AddRef
    // and Release are const.
    mutable int count = 1;
  } callback;
  EXPECT_EQ(handler->StartResourceFetch(resource, uri, &callback), kFailure);
  // Zero means the handed-over reference was given up exactly once: 1 would be a leak, and -1 a
  // release too many.
  EXPECT_EQ(callback.count, 0);
}

// The download first asks the API, with the bearer token, where the original is, then fetches the
// URL named in the answer without it. The journal has to show these two requests in this order and
// nothing else, which is why it is cleared once the handler exists.
TEST_F(LinkResourceHandlerTest, AnOriginalIsFetchedInTwoStepsOnOneHandle) {
  // With preference 1 the download asks for `type=original`, as the journal shows below.
  SetLinkPreference(1);
  SetHTTPLogging(true);
  const std::string original = RandomBytes(300 * 1024, 1);
  const UIDRef resource = Resource(PutAsset("A1", "photo.jpg", original));
  // Making the handler checks the new resource's state at once; what
  // follows is the download alone.
  HandlerOf(resource);
  simulator().ClearJournal();

  ErrorCode result = kFailure;
  const IDFile file = EnsureLocal(resource, &result);
  ASSERT_EQ(result, kSuccess);
  EXPECT_EQ(vctest::TempFolder::readFile(file.GetPath()), original);
  EXPECT_EQ(file.GetParent().GetPath(), CacheFolder().string()) << "fetched into the asset cache";
  InterfacePtr<ILinkResource> object(resource, UseDefaultIID());
  // The size is read from the resource object after the fetch; it must be the 307200 bytes that
  // were downloaded.
  EXPECT_EQ(object->GetSize(), original.size()) << "the resource learns the size of its file";

  const std::vector<korvex_sim::JournalEntry> journal = Journal();
  ASSERT_EQ(journal.size(), 2u);
  EXPECT_EQ(journal[0].path, "/api/v4/media/A1/download/");
  EXPECT_EQ(journal[0].query, "type=original");
  EXPECT_TRUE(journal[0].AuthorizationEquals("Bearer " + accessToken()));
  EXPECT_EQ(journal[1].path, "/_files/A1");
  EXPECT_FALSE(journal[1].hasAuthorization) << "the file URL is fetched without the token";
  // The second request went over the connection of the first: one handle.
  const std::string log = DownloadLog();
  EXPECT_NE(log.find("Re-using existing"), std::string::npos) << log;
  EXPECT_EQ(log.find(accessToken()), std::string::npos) << "the token never reaches the log";
  EXPECT_TRUE(CacheFiles().size() == 1u) << "no temporary file stays in the cache";
}

// Many JSON writers escape "/" and "&": the download answer then names its
// file as "http:\/\/...\u0026sig=...", which is the same URL.
TEST_F(LinkResourceHandlerTest, AnOriginalIsFetchedThroughADownloadAnswerWrittenWithEscapes) {
  SetLinkPreference(1);
  // Has to be set before the fetch, because it changes how the simulator writes the download
  // answer that the handler parses.
  simulator().SetEscapedJson(true);
  const std::string original = RandomBytes(64 * 1024, 2);
  const UIDRef resource = Resource(PutAsset("A2", "photo.jpg", original));
  HandlerOf(resource);
  simulator().ClearJournal();

  ErrorCode result = kFailure;
  const IDFile file = EnsureLocal(resource, &result);
  ASSERT_EQ(result, kSuccess);
  EXPECT_EQ(vctest::TempFolder::readFile(file.GetPath()), original);
  const std::vector<korvex_sim::JournalEntry> journal = Journal();
  ASSERT_EQ(journal.size(), 2u);
  EXPECT_EQ(journal[1].path, "/_files/A2");
  EXPECT_EQ(journal[1].status, 200) << "the signed URL arrived whole: " << journal[1].query;
  EXPECT_NE(journal[1].query.find("&sig="), std::string::npos) << journal[1].query;
}

// The rendition's address comes from the LowURL in the stamp's metadata, so one request is enough
// where an original needs two. That request goes to the API itself and therefore carries the
// token.
TEST_F(LinkResourceHandlerTest, ALowResolutionRenditionIsFetchedWithTheToken) {
  const std::string uri = PutAsset("L1", "photo.tif", "the original");
  const std::string lowURL = simulator().HttpBaseURL() + "/api/v4/media/L1/thul/L1.jpg";
  const std::string stamp = "http korvex low 133000000000000000 12 {\"Data\":{\"LowURL\":\"" + lowURL +
                            "\",\"HighExt\":\"tif\"}}";
  const UIDRef resource = Resource(uri, stamp);
  // The resource starts out with a stamp, and the single journal entry expected below covers
  // everything requested from here on.
  simulator().ClearJournal();
  const IDFile file = EnsureLocal(resource);
  ASSERT_TRUE(file.HasPath());
  EXPECT_EQ(vctest::TempFolder::readFile(file.GetPath()), "low:L1");
  // The resolution is part of the cached file's name, which keeps a rendition apart from the
  // original of the same asset.
  EXPECT_TRUE(file.GetFileName().find("-low-") != std::string::npos) << file.GetFileName();
  const std::vector<korvex_sim::JournalEntry> journal = Journal();
  ASSERT_EQ(journal.size(), 1u);
  EXPECT_EQ(journal[0].path, "/api/v4/media/L1/thul/L1.jpg");
  EXPECT_TRUE(journal[0].AuthorizationEquals("Bearer " + accessToken()));
  InterfacePtr<ILinkResourceHandler> handler = HandlerOf(resource);
  // The asset is `photo.tif` and HighExt is `tif`, yet the type has to be `jpg`, because the local
  // file holds the rendition that LowURL names.
  EXPECT_EQ(handler->GetResourceDataType(resource, URIOf(resource)).GetExtension().GetUTF8String(), "jpg")
      << "the rendition's type";
}

// The main thread keeps its transfer handles between fetches: a fetch that
// sent the bearer token leaves nothing on the handle for the next fetch, a
// web link on another origin (the simulator named "localhost", whose journal
// shows every header), and the fetch after that sends the token again.
TEST_F(LinkResourceHandlerTest, AKeptTransferHandleCarriesNoTokenToTheNextOrigin) {
  std::string otherOrigin = simulator().HttpBaseURL();
  const std::size_t host = otherOrigin.find("127.0.0.1");
  ASSERT_NE(host, std::string::npos) << otherOrigin;
  // Only the host name changes and the port stays, so both origins reach the same simulator and
  // end up in one journal.
  otherOrigin.replace(host, std::string("127.0.0.1").size(), "localhost");
  // Each call uses its own asset ID, so the second rendition cannot come from the file cached for
  // the first and has to send a request.
  const auto lowResource = [this](const std::string& id) {
    const std::string uri = PutAsset(id, "photo.tif", "the original");
    const std::string lowURL = simulator().HttpBaseURL() + "/api/v4/media/" + id + "/thul/" + id + ".jpg";
    return Resource(uri, "http korvex low 133000000000000000 12 {\"Data\":{\"LowURL\":\"" + lowURL +
                             "\",\"HighExt\":\"tif\"}}");
  };
  // The resources are all made before the journal is cleared. The fetches must then run as token,
  // no token, token: the middle one shows that nothing is left on the handle, the last one that
  // the token is set again.
  const UIDRef first = lowResource("K1");
  const UIDRef web = Resource(otherOrigin + "/web/plain.png");
  const UIDRef second = lowResource("K2");
  simulator().ClearJournal();

  EXPECT_TRUE(EnsureLocal(first).HasPath());
  // The simulator has no such file: only the request matters. The failed
  // fetch's error is cleared, as the command that asked would have it.
  EXPECT_FALSE(EnsureLocal(web).HasPath());
  ErrorUtils::PMSetGlobalErrorCode(kSuccess);
  EXPECT_TRUE(EnsureLocal(second).HasPath());

  // Guards against an empty pass: if the other origin were never asked, the check for a missing
  // token in the loop would not run at all.
  bool askedOtherOrigin = false;
  int withToken = 0;
  for (const korvex_sim::JournalEntry& entry : Journal()) {
    // The Host header is what tells the two origins apart in the shared journal. `rfind` with
    // position 0 tests for a prefix, and the colon requires a port after the name.
    if (entry.Header("Host").rfind("localhost:", 0) == 0) {
      // Only a GET counts as the fetch, but a request of any other method to this origin must be
      // free of the token as well.
      askedOtherOrigin = askedOtherOrigin || entry.method == "GET";
      EXPECT_FALSE(entry.hasAuthorization) << entry.method << " " << entry.path;
    } else if (entry.path.find("/thul/") != std::string::npos) {
      EXPECT_TRUE(entry.AuthorizationEquals("Bearer " + accessToken())) << entry.path;
      ++withToken;
    }
  }
  EXPECT_TRUE(askedOtherOrigin) << "the web link was fetched";
  EXPECT_EQ(withToken, 2) << "both renditions were fetched with the token";
}

TEST_F(LinkResourceHandlerTest, AWebLinkIsFetchedFromItsURIWithoutAToken) {
  const std::string content = RandomBytes(70000, 2);
  nginx().writeDocument("images/plain.png", content);
  const UIDRef resource = Resource(nginx().url() + "/images/plain.png");
  InterfacePtr<ILinkResourceHandler> handler = HandlerOf(resource);
  ASSERT_TRUE(handler);
  EXPECT_TRUE(handler->CanReadResource(resource, URIOf(resource)));
  // The short name is the last segment of the path, while the long name is the complete URI.
  EXPECT_EQ(handler->GetShortResourceName(resource, URIOf(resource), kTrue), WideString("plain.png"));
  EXPECT_EQ(handler->GetLongResourceName(resource, URIOf(resource), kFalse),
            WideString(nginx().url() + "/images/plain.png"));
  EXPECT_EQ(handler->GetResourceDataType(resource, URIOf(resource)).GetExtension().GetUTF8String(), "png");

  InterfacePtr<IPMStream> stream(handler->CreateResourceReadStream(resource, URIOf(resource)));
  ASSERT_TRUE(stream);
  // The buffer has room for 10 bytes more than the content, so a stream that delivered too much
  // would return a count above 70000 and fail the comparison.
  std::string read(content.size() + 10, '\0');
  EXPECT_EQ(stream->XferByte(reinterpret_cast<uchar*>(read.data()), static_cast<uint32>(read.size())), content.size());
  read.resize(content.size());
  EXPECT_EQ(read, content);
  EXPECT_FALSE(HasLiveBoss(session(), "kProxyFileReadStreamLazyBoss")) << "only EPS goes through the proxy";
  EXPECT_EQ(nginx().accessLog().find("Authorization"), std::string::npos);
}

// Reads the stream with a single XferByte call, from its current position. The buffer is 10 bytes
// larger than GetSize reports, and the result is cut to the count really read, so a stream longer
// or shorter than its stated size shows up in the comparison. A null stream gives a marker text,
// so the test fails with a readable message and does not crash.
std::string ReadAll(IPMStream* stream) {
  if (stream == nullptr) return "<no stream>";
  std::string read(static_cast<std::size_t>(stream->GetSize()) + 10, '\0');
  read.resize(stream->XferByte(reinterpret_cast<uchar*>(read.data()), static_cast<uint32>(read.size())));
  return read;
}

// The host reads through a stream straight after making the local file
// ready: the stream serves that file while the resource is as it was, and
// the resource's content as it is now once it changed in between.
TEST_F(LinkResourceHandlerTest, AStreamAfterEnsuringServesTheEnsuredFileOnlyWhileTheResourceIsUnchanged) {
  const std::string first = RandomBytes(40000, 5);
  const std::string second = RandomBytes(30000, 6);
  nginx().writeDocument("images/changing.png", first);
  const UIDRef resource = Resource(nginx().url() + "/images/changing.png");
  InterfacePtr<ILinkResourceHandler> handler = HandlerOf(resource);
  ASSERT_TRUE(handler);
  IDFile file;
  ASSERT_EQ(handler->EnsureLocalFile(resource, URIOf(resource), file), kSuccess);
  EXPECT_EQ(vctest::TempFolder::readFile(file.GetPath()), first);
  {
    // The inner scope releases this stream before the file is ensured again.
    InterfacePtr<IPMStream> stream(handler->CreateResourceReadStream(resource, URIOf(resource)));
    EXPECT_EQ(ReadAll(stream.get()), first);
  }

  // Ensured once more so that the change falls between making the file ready and creating the next
  // stream, the case under test.
  ASSERT_EQ(handler->EnsureLocalFile(resource, URIOf(resource), file), kSuccess);
  // This changes only what the server delivers. The resource object still describes the first
  // content until its size and stamp are set below.
  nginx().writeDocument("images/changing.png", second);
  InterfacePtr<ILinkResource> object(resource, UseDefaultIID());
  ASSERT_TRUE(object);
  // What a state check finds for the new content: another size and stamp.
  object->SetSize(second.size());
  object->SetStamp(WideString("changed"));
  InterfacePtr<IPMStream> stream(handler->CreateResourceReadStream(resource, URIOf(resource)));
  EXPECT_EQ(ReadAll(stream.get()), second) << "the file ensured for the earlier content was served";
}

// Reads both streams through the same schedule of reads and seeks and
// expects the same bytes, positions, sizes and states at every step.
void ExpectSameReading(IPMStream& proxy, IPMStream& plain, const std::string& expected) {
  // The sizes are compared with each other and with the expected length, since two streams could
  // agree and both be wrong.
  EXPECT_EQ(proxy.GetSize(), plain.GetSize());
  EXPECT_EQ(proxy.GetSize(), expected.size());
  std::string fromProxy;
  // The sizes mix tiny reads with large ones. The first five add up to 69643 bytes, and the last
  // asks for more than is left: with the 204824 bytes of the EPS test it gets 135181 and reaches
  // the end. Content longer than 1069643 bytes would not be read to its end, and the EOF check
  // would fail.
  const uint32 sizes[] = {1, 7, 4096, 65536, 3, 1000000};
  for (uint32 size : sizes) {
    std::string a(size, '\0');
    std::string b(size, '\0');
    const uint32 gotA = proxy.XferByte(reinterpret_cast<uchar*>(a.data()), size);
    const uint32 gotB = plain.XferByte(reinterpret_cast<uchar*>(b.data()), size);
    // The counts must agree before the buffers are cut to them. ASSERT returns from this helper
    // only, and the calling test goes on.
    ASSERT_EQ(gotA, gotB);
    a.resize(gotA);
    b.resize(gotB);
    ASSERT_EQ(a, b);
    fromProxy += a;
    EXPECT_EQ(proxy.GetPosition(), plain.GetPosition());
    EXPECT_EQ(proxy.GetStreamState(), plain.GetStreamState());
  }
  EXPECT_EQ(fromProxy, expected);
  EXPECT_EQ(proxy.GetStreamState(), IPMStream::kStreamStateEOF);
  // Seeking to 10 bytes before the end and reading a 4-byte integer leaves the position 6 bytes
  // before the end, which is checked below. It also shows that both streams can be read again
  // after reaching the end.
  EXPECT_EQ(proxy.Seek(-10, IPMStream::kSeekFromEnd), plain.Seek(-10, IPMStream::kSeekFromEnd));
  int32 a = 0;
  int32 b = 0;
  EXPECT_EQ(proxy.XferInt32(a), plain.XferInt32(b));
  EXPECT_EQ(proxy.GetPosition(), expected.size() - 6);
}

TEST_F(LinkResourceHandlerTest, AnEPSAssetIsReadThroughTheProxyStreamExactlyAsThroughThePlainOne) {
  SetLinkPreference(1);
  // The content begins like an EPS file and the name ends in `.EPS`, so the choice of the proxy
  // must not depend on a lower-case extension.
  const std::string original = "%!PS-Adobe-3.0 EPSF-3.0\n" + RandomBytes(200 * 1024, 3);
  const UIDRef resource = Resource(PutAsset("E1", "photo.EPS", original));
  InterfacePtr<ILinkResourceHandler> handler = HandlerOf(resource);
  ASSERT_TRUE(handler);
  InterfacePtr<IPMStream> proxy(handler->CreateResourceReadStream(resource, URIOf(resource)));
  ASSERT_TRUE(proxy);
  EXPECT_TRUE(HasLiveBoss(session(), "kProxyFileReadStreamLazyBoss"));
  const std::vector<std::string> files = CacheFiles();
  // The plain stream opens the cached file directly, so there must be exactly one file for it to
  // be the one behind the proxy.
  ASSERT_EQ(files.size(), 1u);
  InterfacePtr<IPMStream> plain(StreamUtil::CreateFileStreamReadLazy(IDFile((CacheFolder() / files[0]).string())));
  ASSERT_TRUE(plain);
  ExpectSameReading(*proxy, *plain, original);
  proxy.reset();
  // The plain stream is still open here, so this shows both that the proxy is gone after its last
  // release and that a plain stream does not count as one.
  EXPECT_FALSE(HasLiveBoss(session(), "kProxyFileReadStreamLazyBoss"));
}

TEST_F(LinkResourceHandlerTest, ASecondFetchOfTheSameAssetComesFromTheCacheWithoutARequest) {
  SetLinkPreference(1);
  const std::string original = RandomBytes(50000, 4);
  const std::string uri = PutAsset("C1", "cached.jpg", original);
  ASSERT_TRUE(EnsureLocal(Resource(uri)).HasPath());
  // Closes the first document together with its resource, so only the cache on disk can link the
  // first fetch to the second.
  NewDocument();
  const UIDRef again = Resource(uri);
  // The state check sends requests of its own. It has to run before the journal is cleared, or the
  // final check for an empty journal would count them.
  HandlerOf(again);  // its state check
  simulator().ClearJournal();

  const IDFile file = EnsureLocal(again);
  ASSERT_TRUE(file.HasPath());
  EXPECT_EQ(vctest::TempFolder::readFile(file.GetPath()), original);
  vctest::TempFolder target;
  IDFile copy(target.child("copy.jpg"));
  InterfacePtr<ILinkResourceHandler> handler = HandlerOf(again);
  // Copying goes through the cache too, so it adds no request to the journal.
  ASSERT_EQ(handler->CopyToFile(again, URIOf(again), copy), kSuccess);
  EXPECT_EQ(vctest::TempFolder::readFile(copy.GetPath()), original);
  EXPECT_TRUE(Journal().empty()) << "served from the cache: " << Journal().size() << " requests";
}

TEST_F(LinkResourceHandlerTest, EditingTheOriginalRaisesThePanelEventWithTheAssetID) {
  const UIDRef resource = Resource(PutAsset("ED7", "edit.jpg", "bytes"));
  InterfacePtr<ILinkResourceHandler> handler = HandlerOf(resource);
  ASSERT_TRUE(handler);
  // The recorded events are shared by the whole process, so earlier ones are dropped first;
  // otherwise the count of one below could fail.
  vchost::KorvexPanel::ClearEvents();
  EXPECT_EQ(handler->EditResource(resource, URIOf(resource)), kSuccess);
  const std::vector<PanelEvent> events = vchost::KorvexPanel::Events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].type, "idEditOriginal");
  // The event carries the bare asset ID, not the URI. `value_or` turns absent data into a failed
  // comparison, where reading the optional directly would be undefined.
  EXPECT_EQ(events[0].data.value_or(""), "ED7");
  EXPECT_EQ(events[0].scope, 1);
  EXPECT_FALSE(events[0].extensionID.has_value());

  vchost::KorvexPanel::SetDispatchResult(kFailure);
  EXPECT_EQ(handler->EditResource(resource, URIOf(resource)), kFailure) << "a panel that is not open";
  // The dispatch result is set through a static call and outlives this test's objects, so it is
  // put back for the tests that follow.
  vchost::KorvexPanel::SetDispatchResult(kSuccess);
}


}  // namespace
