#pragma once
// What a form viewer's pages hold, one line each: the form, each page object and each field
// with its value and flags. Two equal lists are the same pages, unchanged.
#include <QStringList>

#include "output/forms/FormField.h"
#include "output/forms/FormPage.h"
#include "output/forms/FormViewer.h"

inline QStringList PagesOf(const TTVKFormViewer& viewer) {
  QStringList lines{viewer.FormName(), QString::number(viewer.PageCount())};
  for (int n = 1; n <= viewer.PageCount(); ++n) {
    lines << QStringLiteral("page %1 at %2").arg(n).arg(quintptr(viewer.Page(n)));
    for (const TFormField* f : viewer.Page(n)->Fields)
      lines << QStringLiteral("%1=%2 circled %3 names %4 bold %5")
                   .arg(f->Name(), f->Value)
                   .arg(f->Circled)
                   .arg(f->NameView)
                   .arg(f->Bold);
  }
  return lines;
}
