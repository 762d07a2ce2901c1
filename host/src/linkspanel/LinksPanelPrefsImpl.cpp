// The host's ILinksPanelPrefs on the session workspace.
#include <optional>

#include "CPMUnknown.h"
#include "ILinksPanelPrefs.h"
#include "IPMStream.h"
#include "PlugIn.h"
#include "linkspanel/HostLinkInfoColumns.h"
#include "linkspanel/LinkInfoColumnCatalog.h"

namespace host {
namespace {

// What a stored entry takes at least: the key's unit count, the identifier.
constexpr uint64 kSmallestStoredEntry = 12;
// ReadWrite puts this number ahead of both lists, and a read that finds another number fails the
// stream before either list is touched. A change to the stored layout therefore needs a new
// number.
constexpr int32 kFormatVersion = 1;

// `entries` without empty entries and without a second entry of one key.
LinksPanelInfoEntryList Tidied(const LinksPanelInfoEntryList& entries) {
  // The first entry of a key wins and the order is kept: A, empty, B, A becomes A, B.
  LinksPanelInfoEntryList tidy;
  for (const LinksPanelInfoEntry& entry : entries) {
    if (entry.IsEmpty()) continue;
    bool repeated = false;
    for (const LinksPanelInfoEntry& kept : tidy) repeated = repeated || kept.GetKey() == entry.GetKey();
    if (!repeated) tidy.push_back(entry);
  }
  return tidy;
}

LinksPanelInfoEntry NthOf(const LinksPanelInfoEntryList& entries, int32 index) {
  // The signed index is checked before the cast, because -1 would turn into a huge std::size_t.
  // With three entries, 0 to 2 are valid; 3 and -1 give a default-made entry.
  if (index < 0 || index >= static_cast<int32>(entries.size())) return {};
  return entries[static_cast<std::size_t>(index)];
}

void TransferEntry(IPMStream* stream, LinksPanelInfoEntry& entry) {
  // One routine serves both directions: the locals start with the entry's values, which writing
  // stores, while reading overwrites them and builds a new entry from them. The order key, id,
  // plug-in ID is the stored layout.
  WideString key = entry.GetKey().GetWideString();
  PMRsrcID identifier = entry.GetIdentifier();
  // The plug-in ID travels as a signed number and is cast back afterwards: 0xFFFFFFFF is stored as
  // -1 and returns as 0xFFFFFFFF.
  int32 pluginID = static_cast<int32>(identifier.pluginID);
  key.ReadWrite(stream);
  stream->XferInt32(identifier.id);
  stream->XferInt32(pluginID);
  identifier.pluginID = static_cast<uint32>(pluginID);
  if (stream->IsReading()) entry = LinksPanelInfoEntry(PMString(key), identifier);
}

// Reading keeps `entries` as they were unless the whole list came through.
void TransferList(IPMStream* stream, LinksPanelInfoEntryList& entries) {
  int32 count = static_cast<int32>(entries.size());
  stream->XferInt32(count);
  if (!stream->IsReading()) {
    for (LinksPanelInfoEntry& entry : entries) TransferEntry(stream, entry);
    return;
  }
  const uint64 size = stream->GetSize();
  const uint64 position = stream->GetPosition();
  // The comparison comes first because the unsigned subtraction would wrap around.
  const uint64 remaining = size > position ? size - position : 0;
  // The count sizes an allocation, so it is held against the bytes left: a count of 3 needs at
  // least 3 * 12 = 36, and with 35 left the read fails. The negative test must precede the cast to
  // uint64.
  if (count < 0 || static_cast<uint64>(count) * kSmallestStoredEntry > remaining) {
    stream->SetStreamState(IPMStream::kStreamStateFailure);
    return;
  }
  LinksPanelInfoEntryList read(static_cast<std::size_t>(count));
  for (LinksPanelInfoEntry& entry : read) TransferEntry(stream, entry);
  // Stored lists are tidied like those given to the setters, so repeated keys in a file do not
  // reach the members.
  if (stream->GetStreamState() == IPMStream::kStreamStateGood) entries = Tidied(read);
}

}  // namespace

// Main thread only.
class LinksPanelPrefsImpl : public CPMUnknown<ILinksPanelPrefs> {
 public:
  explicit LinksPanelPrefsImpl(IPMUnknown* boss) : CPMUnknown<ILinksPanelPrefs>(boss) {
    // The lists are filled directly and not through the setters, so making the object does not
    // call PreDirty.
    GetDefaultPanelColumns(panel_);
    GetDefaultInfoAreaEntries(infoArea_);
  }

  void GetDefaultPanelColumns(LinksPanelInfoEntryList& entries) const override {
    entries = {NameColumnEntry(), StatusColumnEntry(), PageColumnEntry()};
  }
  void GetDefaultInfoAreaEntries(LinksPanelInfoEntryList& entries) const override {
    entries = {NameColumnEntry(), StatusColumnEntry(), PageColumnEntry(), SizeColumnEntry()};
  }
  void ResetToDefaults() override {
    LinksPanelInfoEntryList panel;
    LinksPanelInfoEntryList infoArea;
    GetDefaultPanelColumns(panel);
    GetDefaultInfoAreaEntries(infoArea);
    // Through the setters, a list that already equals its defaults stays as it is and causes no
    // PreDirty.
    SetPanelColumns(panel);
    SetInfoAreaEntries(infoArea);
  }
  int32 FindAvailableEntry(const PMString& key) const override { return FindLinkInfoColumn(Available(), key); }

  int32 GetAvailableEntryCount() const override { return static_cast<int32>(Available().size()); }
  LinksPanelInfoEntry GetNthAvailableEntry(int32 index) const override {
    const std::vector<LinkInfoColumnSource>& available = Available();
    if (index < 0 || index >= static_cast<int32>(available.size())) return {};
    return available[static_cast<std::size_t>(index)].entry;
  }

  int32 GetPanelColumnCount() const override { return static_cast<int32>(panel_.size()); }
  LinksPanelInfoEntry GetNthPanelColumn(int32 index) const override { return NthOf(panel_, index); }
  void SetPanelColumns(const LinksPanelInfoEntryList& entries) override { Replace(panel_, entries); }

  void GetPanelColumns(LinksPanelInfoEntryList& entries) const override { entries = panel_; }
  void GetInfoAreaEntries(LinksPanelInfoEntryList& entries) const override { entries = infoArea_; }
  void GetAvailableEntries(LinksPanelInfoEntryList& entries) const override {
    entries.clear();
    for (const LinkInfoColumnSource& source : Available()) entries.push_back(source.entry);
  }

  int32 GetInfoAreaEntryCount() const override { return static_cast<int32>(infoArea_.size()); }
  LinksPanelInfoEntry GetNthInfoAreaEntry(int32 index) const override { return NthOf(infoArea_, index); }
  void SetInfoAreaEntries(const LinksPanelInfoEntryList& entries) override { Replace(infoArea_, entries); }

  void ReadWrite(IPMStream* stream, ImplementationID) {
    if (stream == nullptr) return;
    int32 version = kFormatVersion;
    stream->XferInt32(version);
    if (stream->IsReading() && version != kFormatVersion) {
      // A later host's format: the file is reported and left alone.
      stream->SetStreamState(IPMStream::kStreamStateFailure);
      return;
    }
    // Writing and reading share this order; swapping the two calls would load each stored list
    // into the other member.
    TransferList(stream, panel_);
    TransferList(stream, infoArea_);
  }

 private:
  void Replace(LinksPanelInfoEntryList& list, const LinksPanelInfoEntryList& entries) {
    // The tidied list is compared, not the given one: {A, A, B} set over {A, B} is no change.
    // PreDirty has to come before the assignment.
    LinksPanelInfoEntryList tidy = Tidied(entries);
    if (tidy == list) return;
    PreDirty();
    list = std::move(tidy);
  }

  // The plug-ins are all loaded before the session data is read, so the
  // columns on offer do not change during a session: they are found once.
  const std::vector<LinkInfoColumnSource>& Available() const {
    // The optional tells "not looked up yet" from "looked up and empty", so an empty result is
    // kept too. This fill takes no lock, which binds even the const getters to the main thread.
    if (!available_) available_ = AvailableLinkInfoColumns();
    return *available_;
  }

  LinksPanelInfoEntryList panel_;
  LinksPanelInfoEntryList infoArea_;
  mutable std::optional<std::vector<LinkInfoColumnSource>> available_;
};

CREATE_PERSIST_PMINTERFACE(LinksPanelPrefsImpl, kLinksPanelPrefsImpl.Get());

}  // namespace host
