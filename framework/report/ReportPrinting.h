#pragma once

class QPagedPaintDevice;

namespace fw::report {

class ReportPages;

// Paints pages first to last (1-based, inclusive) onto a printer or a PDF writer: A4 in the
// report's orientation, no device margins (the pages carry their own), one device page each.
// Raises fw::Error when the device cannot be painted on.
void PaintPages(const ReportPages& pages, QPagedPaintDevice& device, int firstPage, int lastPage);

}  // namespace fw::report
