/*
 * Gives an edit field its folder picture and its handling of dropped files. dropEvent keeps the
 * local paths and passes them to DropFiles, which empties the old list, hands the paths to the
 * derived field through ReceptFileDir and then reports once through OnDropFiles.
 */
#include "controls/FileDirEdit.h"

#include <QDropEvent>
#include <QMimeData>
#include <QPainter>
#include <QUrl>

#include "foundation/EventGuard.h"

TFileDirEdit::TFileDirEdit(QWidget* parent) : TCustomComboEdit(parent) {
  SetGlyphKind(TGlyphKind::gkDefault);
}

// Painted on the first call and shared by all fields afterwards.
QPixmap TFileDirEdit::DefaultBitmap() const {
  // "FEDITBMP": a small open folder.
  static const QPixmap glyph = [] {
    QImage image(15, 13, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setPen(QColor(0, 0, 0));
    p.setBrush(QColor(255, 255, 128));
    p.drawRect(1, 3, 12, 8);
    p.drawRect(1, 1, 5, 2);
    p.setBrush(QColor(192, 192, 0));
    p.drawPolygon(QPolygon({QPoint(3, 6), QPoint(14, 6), QPoint(12, 11), QPoint(1, 11)}));
    return QPixmap::fromImage(image);
  }();
  return glyph;
}

void TFileDirEdit::SetAcceptFiles(bool value) {
  if (value == acceptFiles_) return;
  acceptFiles_ = value;
  setAcceptDrops(value);
}

void TFileDirEdit::DropFiles(const QStringList& paths) {
  // A drop holding only web links ends here: the field and its list stay as they were, and
  // OnDropFiles is not called.
  if (paths.isEmpty()) return;
  ClearFileList();
  for (const QString& path : paths) {
    ReceptFileDir(path);
    if (!Multiple()) break;
  }
  if (OnDropFiles) OnDropFiles();
}

void TFileDirEdit::dragEnterEvent(QDragEnterEvent* e) {
  if (acceptFiles_ && e->mimeData()->hasUrls())
    e->acceptProposedAction();
  else
    e->ignore();
}

void TFileDirEdit::dragMoveEvent(QDragMoveEvent* e) {
  if (acceptFiles_ && e->mimeData()->hasUrls())
    e->acceptProposedAction();
  else
    e->ignore();
}

void TFileDirEdit::dropEvent(QDropEvent* e) {
  if (!acceptFiles_ || !e->mimeData()->hasUrls()) {
    e->ignore();
    return;
  }
  QStringList paths;
  // A URL that is not a local file has no path to store.
  for (const QUrl& url : e->mimeData()->urls())
    if (url.isLocalFile()) paths << url.toLocalFile();
  GuardEvent([&] { DropFiles(paths); });
  e->acceptProposedAction();
}
