#pragma once

#include "labels/Label.h"
#include "labels/LabelTemplate.h"
#include "labels/Symbology.h"

#include <QPageLayout>
#include <vector>

class QPagedPaintDevice;

namespace labels {

// What is printed: which labels, on which template, with which symbol, and on a sheet the label to begin at
// ("beginnen bei Etikett N", 1 = the first), so that a half-used sheet is used up.
struct LabelJob
{
    LabelTemplate labelTemplate;
    Symbology symbology = Symbology::QrCode;
    int startAt = 1;
    std::vector<Label> labels;
};

// The page of a template, exactly its size, without margins: a roll's page is one label.
QPageLayout pageLayoutFor(const LabelTemplate& label);

// Where each label of a job lands: its page (0 = the first) and its place there in millimetres.
struct LabelPlace
{
    int page = 0;
    QRectF rect;
};
std::vector<LabelPlace> labelPlaces(const LabelTemplate& label, int count, int startAt);

// What printing found: the labels with a line made smaller or shortened, by their code.
struct PrintReport
{
    int pages = 0;
    QStringList smaller;
    QStringList shortened;
};

// What a print-out holds, as the dialog and teilvorrat-etikett say it: "1 Etikett auf 1 Seite", "16 Etiketten auf 2
// Seiten".
QString labelsOnPagesText(int labels, int pages);

// Prints the job onto a printer or a PDF writer, whose page layout it sets. Throws std::invalid_argument for a
// template that makes no label or a start outside the sheet, std::runtime_error when the device cannot be painted.
PrintReport printLabels(QPagedPaintDevice& device, const LabelJob& job);

// The job as a PDF file at the template's page size. Throws std::runtime_error when the file cannot be written.
PrintReport writeLabelPdf(const QString& fileName, const LabelJob& job);

} // namespace labels
