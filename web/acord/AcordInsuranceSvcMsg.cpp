/*
 * Loads a response file and spreads its content over status fields, text lists and registered
 * aggregates. A read clears the model, loads the document, locates the service, response and
 * policy nodes, and then reads from them. The aggregates share those nodes through their owner, so
 * locating must come before their turn. Remarks come last, because matching them needs the message
 * status id and the policy's notification id.
 */
#include "web/acord/AcordInsuranceSvcMsg.h"

#include <QDateTime>
#include <QFileInfo>

#include "foundation/Exception.h"
#include "platform/Paths.h"
#include "web/acord/AcordPCPolicy.h"
#include "web/acord/AcordValueRules.h"
#include "web/xmldoc/TvkXMLDocument.h"

using namespace acord;

namespace {

// United States settings: "mm/dd/yyyy h:nn am/pm"; midnight shows the date alone.
QString FileTimeTextOf(const QDateTime& time) {
  const QDate date = time.date();
  QString text = QStringLiteral("%1/%2/%3")
                     .arg(date.month(), 2, 10, QLatin1Char('0'))
                     .arg(date.day(), 2, 10, QLatin1Char('0'))
                     .arg(date.year(), 4, 10, QLatin1Char('0'));
  const QTime clock = time.time();
  // Only exact midnight drops the clock: 00:00:30 still shows as "12:00 am".
  if (clock == QTime(0, 0)) return text;
  // Hours 0 and 12 both show as 12, and 15 as 3, so 00:05 gives "12:05 am" and 15:07 gives "3:07
  // pm".
  const int hour = clock.hour() % 12 == 0 ? 12 : clock.hour() % 12;
  return text + QStringLiteral(" %1:%2 %3")
                    .arg(hour)
                    .arg(clock.minute(), 2, 10, QLatin1Char('0'))
                    .arg(clock.hour() < 12 ? QStringLiteral("am") : QStringLiteral("pm"));
}

// Tells the leading children of the service element from the response itself; LocateNodes skips
// the names listed here.
bool IsServiceHeader(const QString& name) {
  for (const char* header : {"Status", "RqUID", "SPName"})
    if (SameCode(name, QString::fromLatin1(header))) return true;
  return false;
}

}  // namespace

AcordInsuranceSvcMsg::AcordInsuranceSvcMsg(const QString& fileName)
    : fileName_(fileName), document_(std::make_unique<TtvkXMLDocument>()) {
  auto policy = std::make_unique<AcordPCPolicy>(this);
  // A plain pointer for quick access; the object belongs to aggregates_, where it takes index 0
  // and so is read before the others.
  policy_ = policy.get();
  AddAggregate(policy.release());
}

// Defaulted here because deleting the document needs the full TtvkXMLDocument type, which the
// header only declares. The aggregates are destroyed before the document, being declared after it.
AcordInsuranceSvcMsg::~AcordInsuranceSvcMsg() = default;

// Takes ownership of the aggregate. The returned index holds until an earlier aggregate is
// removed.
int AcordInsuranceSvcMsg::AddAggregate(IAcordMessageAggregate* aggregate) {
  aggregates_.emplace_back(aggregate);
  return int(aggregates_.size()) - 1;
}

int AcordInsuranceSvcMsg::RemoveAggregate(IAcordMessageAggregate* aggregate) {
  for (size_t i = 0; i < aggregates_.size(); ++i)
    if (aggregates_[i].get() == aggregate) {
      // Gives up ownership without deleting, so the caller must now delete the aggregate. Erasing
      // the entry while it still held the pointer would destroy the object.
      aggregates_[i].release();
      aggregates_.erase(aggregates_.begin() + std::ptrdiff_t(i));
      return int(i);
    }
  return -1;
}

IAcordMessageAggregate* AcordInsuranceSvcMsg::FindAggregate(const std::type_info& type) const {
  // Matches the exact dynamic type: an object of a derived class is not found by its base type.
  // The templated overload relies on this for its cast.
  for (const auto& aggregate : aggregates_)
    if (typeid(*aggregate) == type) return aggregate.get();
  return nullptr;
}

// Leaves the file name and file time alone. ReadDocument clears again after Read has set the time,
// which would otherwise be lost.
void AcordInsuranceSvcMsg::Clear() {
  messages_.clear();
  statusTexts_.clear();
  policyRemarks_.clear();
  signonRs_.Clear();
  policySummary_.Clear();
  extendedStatuses_.clear();
  changeStatuses_.clear();
  lobCd_.clear();
  resultText_.clear();
  msgStatusCd_.clear();
  msgErrorCd_.clear();
  msgStatusDesc_.clear();
  // The wrappers die with the next load: forget them, so a failed read answers none.
  insuranceSvcNode_ = nullptr;
  responseNode_ = nullptr;
  policyNode_ = nullptr;
  for (const auto& aggregate : aggregates_) aggregate->Clear();
}

void AcordInsuranceSvcMsg::Read() {
  // Comes before the checks, so a missing name or file leaves an empty model and not the previous
  // one.
  Clear();
  if (fileName_.isEmpty()) throw Exception(QStringLiteral("File name not specified for Acord Message Reader"));
  const QFileInfo file(fileName_);
  if (!file.exists())
    throw Exception(
        QStringLiteral("File name %1 does not exist for Acord Message Reader").arg(platform::shownPath(fileName_)));
  fileTimeText_ = FileTimeTextOf(file.lastModified());
  document_->Load(fileName_);
  ReadDocument();
}

void AcordInsuranceSvcMsg::ReadFile(const QString& fileName) {
  // Stored before the read, so the new name stays even if the read throws.
  fileName_ = fileName;
  Read();
}

void AcordInsuranceSvcMsg::ReadDocument() {
  // Needed for callers that come here directly with a document already held, without passing
  // through Read.
  Clear();
  LocateNodes();
  // Called even when nothing was found, so an override must expect null nodes. No content has been
  // read at this point.
  NodesLocated();
  TtvkXMLNode* root = document_->GetRoot();
  if (!root || !root->DomNode()) return;
  resultText_ = document_->GetNodeText(QStringLiteral("ACORD/RTRQuoteResponse/Status"));
  ReadRealTimeMessages(root);
  if (TtvkXMLNode* signon = root->FindChild(QStringLiteral("SignonRs"))) {
    TtvkNodeRelease release(*root, signon);
    signonRs_.Read(signon);
  }
  // Result text, real-time messages and sign-on are read by now, so they are available even
  // without a response node.
  if (!responseNode_) return;
  QString statusId;
  if (TtvkXMLNode* status = responseNode_->FindChild(QStringLiteral("MsgStatus"))) {
    TtvkNodeRelease release(*responseNode_, status);
    ReadMsgStatus(status, statusId);
  }
  if (TtvkXMLNode* summary = responseNode_->FindChild(QStringLiteral("PolicySummaryInfo"))) {
    TtvkNodeRelease release(*responseNode_, summary);
    policySummary_.Read(summary);
  }
  // The size is checked on each pass, so an aggregate added during another's ReadMessage is read
  // too. Adding one may move the vector's storage, which would break a loop over iterators.
  for (size_t i = 0; i < aggregates_.size(); ++i) aggregates_[i]->ReadMessage();
  // Must follow the aggregates, as the notification id is asked of the policy after its
  // ReadMessage.
  ReadRemarks(statusId);
}

void AcordInsuranceSvcMsg::LocateNodes() {
  TtvkXMLNode* root = document_->GetRoot();
  if (!root || !root->DomNode()) return;
  for (TtvkXMLNode* child = root->FirstChildElement(); child; child = child->NextSiblingElement())
    if (child->GetNodeName().startsWith(QLatin1String("InsuranceSvc"))) {
      insuranceSvcNode_ = child;
      break;
    }
  // Each early return leaves the later nodes null, as the clear set them.
  if (!insuranceSvcNode_) return;
  // With children RqUID, Status and then a response element, the third is taken. The nodes found
  // here are kept for the getters and not released.
  for (TtvkXMLNode* child = insuranceSvcNode_->FirstChildElement(); child; child = child->NextSiblingElement())
    if (!IsServiceHeader(child->GetNodeName())) {
      responseNode_ = child;
      break;
    }
  if (!responseNode_) return;
  // The first name found wins; if none is, the loop ends with a null policyNode_ and the line code
  // stays empty.
  for (const char* name : {"PersPolicy", "CommlPolicy", "FarmRanchPolicy"})
    if ((policyNode_ = responseNode_->FindChild(QString::fromLatin1(name)))) break;
  if (policyNode_) lobCd_ = Text(policyNode_, "LOBCd");
}

void AcordInsuranceSvcMsg::ReadRealTimeMessages(TtvkXMLNode* root) {
  // A missing parent adds nothing, and neither do children without text. Texts from MessageInfo
  // stand before those from LoginResult.
  const auto addTexts = [&](const char* path, const char* name) {
    TtvkXMLNode* parent = root->FindNode(QString::fromLatin1(path));
    if (!parent) return;
    TtvkNodeRelease release(*root, parent);
    ForEachChild(parent, QString::fromLatin1(name), [&](TtvkXMLNode& child) {
      const QString text = child.GetText();
      if (!text.isEmpty()) messages_.append(text);
    });
  };
  addTexts("RTRQuoteResponse/MessageInfo", "Message");
  addTexts("RTRQuoteResponse/LoginResult", "UserMessage");
}

void AcordInsuranceSvcMsg::ReadMsgStatus(TtvkXMLNode* status, QString& statusId) {
  // Handed back to ReadDocument, which passes it to ReadRemarks to match against each remark's
  // IdRef.
  statusId = Attr(status, "id");
  msgStatusCd_ = Text(status, "MsgStatusCd");
  msgErrorCd_ = Text(status, "MsgErrorCd");
  msgStatusDesc_ = Text(status, "MsgStatusDesc");
  ForEachChild(status, QStringLiteral("ExtendedStatus"), [&](TtvkXMLNode& child) {
    extendedStatuses_.push_back(std::make_unique<ExtendedStatus>());
    extendedStatuses_.back()->Read(&child);
    // Added even when empty, so each ExtendedStatus has its entry; a ChangeStatus adds one only
    // when it has a description.
    statusTexts_.append(extendedStatuses_.back()->ExtendedStatusDesc);
  });
  ForEachChild(status, QStringLiteral("ChangeStatus"), [&](TtvkXMLNode& child) {
    changeStatuses_.push_back(std::make_unique<ChangeStatus>());
    changeStatuses_.back()->Read(&child);
    if (!changeStatuses_.back()->ChangeDesc.isEmpty()) statusTexts_.append(changeStatuses_.back()->ChangeDesc);
  });
}

// A remark may answer the message status and the policy's notification, or both.
void AcordInsuranceSvcMsg::ReadRemarks(const QString& statusId) {
  const QString notificationId = policy_->NotificationId();
  ForEachChild(responseNode_, QStringLiteral("RemarkText"), [&](TtvkXMLNode& remark) {
    const QString idRef = Attr(&remark, "IdRef");
    const QString text = remark.GetText();
    // The two tests are independent: a remark matching both ids enters the status texts twice and
    // the policy remarks once.
    if (SameCode(idRef, statusId)) statusTexts_.append(text);
    if (SameCode(idRef, notificationId)) {
      policyRemarks_.append(text);
      statusTexts_.append(text);
    }
  });
}
