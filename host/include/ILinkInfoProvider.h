// A column of the Links panel, contributed by a plug-in.
#pragma once

#include "HostIDs.h"
#include "IPMUnknown.h"
#include "PMRsrcID.h"
#include "PMString.h"
#include "UIDList.h"
#include "UIDRef.h"

class IDataBase;

// The panel finds providers by service (kLinkInfoService) and asks them for
// the cells of its rows. A row is a link and its resource: a link row has
// both; a row grouping the links of one resource has the resource only; a
// nested link's row has the nested link and its resource. An absent part is
// a reference whose UID is kInvalidUID (its database is still the document's).
// Derive from CLinkInfoProvider, which gives the defaults. Main thread only.
class VCHOST_API ILinkInfoProvider : public IPMUnknown {
 public:
  static constexpr PMIID kDefaultIID = IID_ILINKINFOPROVIDER;

  enum TextAlignment : int32 { kAlignLeft = 0, kAlignCenter = 1, kAlignRight = 2 };

  // The column's name, a string key the panel translates.
  virtual PMString GetColumnName() = 0;
  // The column's identity: its picture resource in the providing plug-in.
  virtual PMRsrcID GetColumnIdentifier() = 0;
  // The cell's text; a translatable key or text already translated.
  virtual PMString GetInfoText(const UIDRef& link, const UIDRef& resource) = 0;
  // The cell's status: the picture shown, a resource of the providing plug-in.
  virtual PMRsrcID GetInfoStatus(const UIDRef& link, const UIDRef& resource) = 0;
  // True when the cells change without the links changing (the panel then
  // asks again whenever it draws). Default false.
  virtual bool16 IsLinkInfoDynamic() = 0;
  // True when a single click anywhere in a cell of the column (not only on
  // an action cell) is handed to DoSingleClickAction. Default false.
  virtual bool16 CanDoSingleClickAction() = 0;
  // Default: nothing.
  virtual void DoSingleClickAction(const UIDRef& link, const UIDRef& resource) = 0;
  // True when clicking this cell does something (DoAction). Default false.
  virtual bool16 CanDoAction(const UIDRef& link, const UIDRef& resource) = 0;
  // Clicking the cell: the user's modifier keys are those of the click
  // (IsOptionAltKeyPressed). Default: nothing.
  virtual void DoAction(const UIDRef& link, const UIDRef& resource) = 0;
  // The cell's tool tip; a translatable key or translated text; empty: none.
  virtual PMString GetToolTip(const UIDRef& link, const UIDRef& resource) = 0;
  // The narrowest the column may be made, in pixels (room for the status
  // picture). Default 0: no limit.
  virtual int32 GetMinimumWidth() = 0;
  // Default kAlignLeft.
  virtual TextAlignment GetInfoTextAlignment() = 0;
  // The host reads what the panel shows of `resources` (link resources of
  // one document, in its UIDList) where its Links panel reads them: on
  // opening the document, when a resource is updated (state, stamp, URI),
  // after undo and redo, and when a panel starts showing the document. A
  // provider whose cells rest on facts it derives from a resource and keeps
  // with it (its URI and stamp read into an interface of its own) reads them
  // now; one read already from the resource's URI is left as it is, with
  // what its checks learnt since. Default: nothing.
  virtual void ReadResourceInformation(const UIDList& resources) = 0;
  // The panel starts and stops showing `document`. Defaults: nothing.
  virtual void AttachToDocument(IDataBase* document) = 0;
  virtual void DetachFromDocument(IDataBase* document) = 0;
  // True when a change of the interface `changed` of a link or resource
  // makes the column's cells out of date. Default: changes of ILink and
  // ILinkResource do.
  virtual bool16 ShouldCauseRefreshOfInfo(PMIID changed) = 0;
  // Sorting by the column: -1, 0 or 1 as the first row comes before, with or
  // after the second. Default: the cells' translated texts compared.
  virtual int32 CompareInfo(const UIDRef& firstLink, const UIDRef& firstResource, const UIDRef& secondLink,
                            const UIDRef& secondResource) = 0;
};
