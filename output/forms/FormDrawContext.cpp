/*
 * Narrows the clip after saving the painter's state, so each ClipTo needs its own ClipRestore on
 * the same canvas, which also undoes painter settings made in between.
 */
#include "output/forms/FormDrawContext.h"

#include "output/print/PainterCanvas.h"

void TFormDrawContext::ClipTo(TCanvas& canvas, const QRect& rect) {
  if (auto* painterCanvas = dynamic_cast<TPainterCanvas*>(&canvas); painterCanvas && painterCanvas->Painter()) {
    painterCanvas->Painter()->save();
    painterCanvas->Painter()->setClipRect(rect, Qt::IntersectClip);
  }
}

void TFormDrawContext::ClipRestore(TCanvas& canvas) {
  if (auto* painterCanvas = dynamic_cast<TPainterCanvas*>(&canvas); painterCanvas && painterCanvas->Painter())
    painterCanvas->Painter()->restore();
}
