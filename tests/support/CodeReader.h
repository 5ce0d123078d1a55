#pragma once

// Reads our printed labels back with readers that share no code with the program: poppler renders the PDF
// (pdftoppm, pdfinfo, pdftotext), zbar reads QR codes and Code 128 (zbarimg), libdmtx DataMatrix (dmtxread).

#include <QSizeF>
#include <QString>
#include <QStringList>

namespace testsupport {

enum class Reader
{
    Zbar, // QR, Code 128
    Dmtx  // DataMatrix
};

// The size of each page of a PDF in millimetres, as pdfinfo reports it.
QList<QSizeF> pdfPageSizes(const QString& pdf);

// The codes the reader finds on page `page` (1 = the first) rendered at `dpi`, in the order found.
QStringList decodePdfPage(const QString& pdf, int page, Reader reader, int dpi = 300);

// The codes the reader finds in a picture file.
QStringList decodePicture(const QString& picture, Reader reader);

// The text of the PDF as pdftotext extracts it.
QString pdfText(const QString& pdf);

} // namespace testsupport
