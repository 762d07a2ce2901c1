// What the state-check tests share: a private log folder and no proxy
// variables, the simulator with the process's token store holding its
// tokens, and packets as gathering would fill them.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "TokenTestSupport.h"
#include "links/HTTPLinkResourceStatePacket.h"
#include "vctest/ScopedEnvironment.h"
#include "vctest/TempFolder.h"

namespace statechecktest {

using Change = HTTPLinkResourceStatePacket::Change;

// Bounds that end a broken test instead of hanging it.
inline void SetTestBounds(HTTPLinkResourceStatePacket& packet) {
  packet.connectTimeout = 10;
  packet.stallTimeout = 10;
  packet.stateTimeout = 30;
}

// An asset link's packet whose state URL is `stateURL`, on the account
// `accountURL`, with the store's tokens and a resource that so far was
// missing with an old stamp, time 5 and size 7; no change flag raised.
inline HTTPLinkResourceStatePacket AssetPacket(const std::string& accountURL, const std::string& stateURL) {
  HTTPLinkResourceStatePacket packet = tokens_test::MakePacket(accountURL);
  SetTestBounds(packet);
  packet.isKorvexAsset = true;
  packet.isHighResolution = true;
  packet.resourceURIText = stateURL;
  packet.stateURL = stateURL;
  packet.SetLowURL("http://naming.test/original");
  packet.SetState(1);
  packet.SetStamp(WideString("http korvex high 1 2 {\"Data\":{\"LowURL\":\"\",\"HighExt\":\"\"}}"));
  packet.SetModificationTime(IDTime(5));
  packet.SetSize(7);
  packet.ClearChanges();
  return packet;
}

// A web link's packet for `url`: no tokens, no account.
inline HTTPLinkResourceStatePacket WebPacket(const std::string& url) {
  HTTPLinkResourceStatePacket packet;
  SetTestBounds(packet);
  packet.resourceURIText = url;
  URI uri;
  uri.SetURI(url);
  packet.SetResourceURI(uri);
  packet.SetState(1);
  packet.SetStamp(WideString("http web 1 2"));
  packet.SetModificationTime(IDTime(5));
  packet.SetSize(7);
  packet.ClearChanges();
  return packet;
}

class StateCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    environment_.ClearProxyVariables();
    environment_.Set("XDG_DOCUMENTS_DIR", documents_.path().string());
  }

  vctest::ScopedEnvironment environment_;
  vctest::TempFolder documents_{"statecheck-docs"};
};

}  // namespace statechecktest
