/*
 * Decodes a form's rules from a binary record file into the list. LoadFromFile finds the file and
 * passes its bytes to Read, which takes a rule count and then each rule's name, kind, field count
 * and field numbers in that order.
 */
#include "output/forms/LogicItems.h"

#include <QFile>

#include "foundation/AppInfo.h"
#include "output/forms/BinaryCursor.h"
#include "output/forms/FormFileError.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"

void TLogicItems::LoadFromFile(const QString& folder) {
  const platform::FileBytes file =
      platform::readRegularFile(platform::resolveCaseInsensitive(folder + FormName() + QStringLiteral(".lgc")));
  if (file.Missing) return;  // a form without logic
  // Unlike a missing file, one that is there but cannot be read is an error.
  if (!file.Read) throw EFormFileError(file.Why);
  Read(file.Bytes, FormName() + QStringLiteral(".lgc"));
}

void TLogicItems::Read(const QByteArray& bytes, const QString& fileName) {
  TBinaryCursor in(bytes);
  const int count = in.U16();
  for (int n = 0; n < count; ++n) {
    auto item = std::make_unique<TLogicItem>();
    item->Name = in.ShortString(50).trimmed();
    item->Kind = in.U16();
    const int fields = in.U16();
    // Short() is tested before each number, so an oversized count in a damaged file stops at the
    // cut.
    for (int i = 0; i < fields && !in.Short(); ++i) item->Fields.push_back(in.U16());
    // The item is added only after this test, so a half-read rule is dropped with its unique_ptr.
    if (in.Short()) {
      if (TAppInfo* info = AppInfo())
        info->Log(QStringLiteral("FormFiles - ") + platform::shownPath(fileName) + QStringLiteral(" is cut short; ") +
                  QString::number(Count()) + QStringLiteral(" rules read"));
      return;
    }
    Add(std::move(item));
  }
}
