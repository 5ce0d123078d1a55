/*
 * Lays a job's labels out on pages and paints them onto a printer or into a PDF file. Both entry
 * points check the job first, so a bad one throws before the device or the file is touched. The
 * PDF route then hands its writer to printLabels(), which gives both outputs the same layout.
 * Places are computed for all labels beforehand in millimetres, LabelPainter converts them to the
 * device's pixels, and the report gathers what had to be changed to fit.
 */
#include "labels/LabelDocument.h"

#include "labels/LabelPainter.h"

#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <stdexcept>

namespace labels {

namespace {

void requirePrintable(const LabelJob& job)
{
    const QString fault = job.labelTemplate.fault();
    if (!fault.isEmpty())
        throw std::invalid_argument(QStringLiteral("Vorlage %1: %2").arg(job.labelTemplate.name, fault).toStdString());
    // A roll's labels are each a page of their own: there is no half-used one to begin in.
    if (!job.labelTemplate.isSheet() && job.startAt != 1)
        throw std::invalid_argument(
            QStringLiteral("Beginn bei Etikett %1: nur auf einem Bogen, %2 ist %3")
                .arg(job.startAt)
                .arg(job.labelTemplate.name, job.labelTemplate.media == LabelTemplate::Media::Endless
                                                 ? QStringLiteral("ein Endlosband")
                                                 : QStringLiteral("eine Rolle"))
                .toStdString());
    // Passing this check also means labelsPerPage() is at least 1, which labelPlaces() relies on
    // when it divides by it.
    if (job.startAt < 1 || job.startAt > job.labelTemplate.labelsPerPage())
        throw std::invalid_argument(QStringLiteral("Beginn bei Etikett %1: der Bogen hat Etikett 1 bis %2")
                                        .arg(job.startAt)
                                        .arg(job.labelTemplate.labelsPerPage())
                                        .toStdString());
}

// Keeps each code once, in order of first appearance, although several lines of one label may
// report it.
void note(QStringList& list, const QString& code)
{
    if (!list.contains(code))
        list << code;
}

} // namespace

QPageLayout pageLayoutFor(const LabelTemplate& label)
{
    const QSizeF page = label.pageSize();
    // A page size is portrait by definition: a wide label is its tall page turned.
    const bool wide = page.width() > page.height();
    // A label of 89 × 36 mm becomes a 36 × 89 page in landscape. ExactMatch keeps Qt from
    // replacing the size with a standard one that is nearly the same.
    const QPageSize size(wide ? page.transposed() : page, QPageSize::Millimeter, label.name, QPageSize::ExactMatch);
    return QPageLayout(size, wide ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

std::vector<LabelPlace> labelPlaces(const LabelTemplate& label, int count, int startAt)
{
    std::vector<LabelPlace> places;
    const int perPage = label.labelsPerPage();
    for (int i = 0; i < count; ++i) {
        // Slots count on from the start label across pages. With 24 labels a sheet, a start at 23
        // and 4 labels, the slots are 22 to 25: the last two places of page 0 and the first two of
        // page 1.
        const int slot = (label.isSheet() ? startAt - 1 : 0) + i;
        places.push_back({slot / perPage, label.labelRect(slot % perPage)});
    }
    return places;
}

PrintReport printLabels(QPagedPaintDevice& device, const LabelJob& job)
{
    requirePrintable(job);
    if (auto* printer = dynamic_cast<QPrinter*>(&device))
        printer->setFullPage(true); // the page's corner is the label's corner, whatever the printer cannot reach
    // The layout must be set before the painter begins, because begin() opens the first page with
    // it.
    if (!device.setPageLayout(pageLayoutFor(job.labelTemplate)))
        throw std::runtime_error(QStringLiteral("Der Drucker nimmt die Seitengröße %1 nicht an")
                                     .arg(job.labelTemplate.description())
                                     .toStdString());
    QPainter painter;
    if (!painter.begin(&device))
        throw std::runtime_error("Der Druck lässt sich nicht beginnen");
    painter.setRenderHint(QPainter::Antialiasing, false); // modules keep sharp edges
    const LabelPainter labelPainter(job.labelTemplate, job.symbology);
    PrintReport report;
    // begin() has already opened a page, so the count starts at 1 and grows with each newPage(); a
    // job without labels reports 0.
    report.pages = job.labels.empty() ? 0 : 1;
    int page = 0;
    const std::vector<LabelPlace> places = labelPlaces(job.labelTemplate, int(job.labels.size()), job.startAt);
    for (std::size_t i = 0; i < places.size(); ++i) {
        // Pages in `places` never go back, so it is enough to move forward until the label's page
        // is reached.
        for (; page < places[i].page; ++page, ++report.pages)
            device.newPage();
        for (const FittedLine& line : labelPainter.paint(painter, places[i].rect, job.labels[i])) {
            if (line.smaller)
                note(report.smaller, job.labels[i].code.text());
            if (line.shortened)
                note(report.shortened, job.labels[i].code.text());
        }
    }
    painter.end();
    return report;
}

PrintReport writeLabelPdf(const QString& fileName, const LabelJob& job)
{
    // printLabels() checks again, but only after the file is open; without this check a bad job
    // would already have emptied an existing file.
    requirePrintable(job);
    // As the other print-outs: a new file is readable by its owner only, as the labels list the inventory; a file
    // that exists keeps its mode.
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate, QFile::ReadOwner | QFile::WriteOwner))
        throw std::runtime_error(
            QStringLiteral("%1 lässt sich nicht schreiben: %2").arg(fileName, file.errorString()).toStdString());
    QPdfWriter writer(&file);
    // LabelPainter derives its scale from the device's resolution, so this must be set before
    // printing: 600 dpi makes about 23.6 pixels a millimetre.
    writer.setResolution(600);
    writer.setCreator(QStringLiteral("Teilvorrat"));
    writer.setTitle(QStringLiteral("Etiketten %1").arg(job.labelTemplate.name));
    const PrintReport report = printLabels(writer, job);
    // Closing flushes what is still buffered, so a write that fails only now, as on a full disk,
    // is seen by the check that follows.
    file.close();
    if (file.error() != QFileDevice::NoError)
        throw std::runtime_error(
            QStringLiteral("%1 lässt sich nicht schreiben: %2").arg(fileName, file.errorString()).toStdString());
    return report;
}

} // namespace labels
