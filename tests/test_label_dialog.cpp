// "Etiketten drucken": the preview at the label's size, printing through a printer set to the label's own page, and
// "Als PDF speichern" into the print-out folder; what comes out is read back by independent readers.

#include "core/ProgramFolders.h"
#include "labelpage/LabelPrintDialog.h"
#include "labels/LabelTemplates.h"
#include "support/CodeReader.h"
#include "support/ProgramFolder.h"
#include "support/ScanWorkshop.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>

using namespace testsupport;

namespace {

// Drives the label dialog through its named controls, as a user would, and checks the resulting
// PDF pages or preview. A test first calls open() with the rows to label, then chooseTemplate(),
// then sets fields and clicks a button; both helpers and the test bodies work on the one dialog
// held by the fixture. Questions the dialog would ask are answered in advance, by the scripted
// dialogs for a file name and by the choosePrinter hook for a printer. Expected codes are built by
// code() from the row keys.
class LabelDialog : public ScanWorkshopWithDialogs
{
protected:
    // A second call replaces the dialog, so a reference from an earlier call must not be used
    // after it.
    labelpage::LabelPrintDialog& open(labels::OwnCode::Kind kind, const QList<int>& ids)
    {
        dialog =
            std::make_unique<labelpage::LabelPrintDialog>(DB(), labelpage::LabelSelection{kind, ids}, folder.iniFile());
        return *dialog;
    }
    void chooseTemplate(const QString& name)
    {
        auto* box = dialog->findChild<QComboBox*>(QStringLiteral("cboVorlage"));
        // The entry needs only to begin with the name. Without a match findText gives -1, which
        // the assertion below reports; it leaves this helper but not the calling test.
        box->setCurrentIndex(box->findText(name, Qt::MatchStartsWith));
        ASSERT_GE(box->currentIndex(), 0) << name.toStdString();
    }
    QString code(const char* prefix, int id) const
    {
        // The key is padded with zeros to six digits: prefix TVK and key 7 give TVK000007.
        return QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(id, 6, 10, QChar(u'0'));
    }
    ProgramFolder folder;
    // Declared after folder, so it is destroyed first, while the folder with its INI file still
    // exists.
    std::unique_ptr<labelpage::LabelPrintDialog> dialog;
};

TEST_P(LabelDialog, PdfOfASheetBeginningAtLabelFiveInThePrintOutFolder)
{
    const int second = insert(QStringLiteral("INSERT INTO kiste (Bezeichnung) VALUES ('Box 2')"));
    open(labels::OwnCode::Kind::Box, {box, second});
    chooseTemplate(QStringLiteral("Avery L7163"));
    auto* start = dialog->findChild<QSpinBox*>(QStringLiteral("edBeginn"));
    EXPECT_TRUE(start->isEnabled());
    // The start cannot lie beyond the last of the sheet's 14 labels.
    EXPECT_EQ(start->maximum(), 14);
    // The two labels take places 5 and 6, so one sheet is enough.
    start->setValue(5);
    const QString file = folder.filePath(QStringLiteral("Etiketten.pdf"));
    // The answer must be there before the click, because the file name is asked for while the
    // click is being handled.
    dialogs->answerFile(file);
    dialog->findChild<QPushButton*>(QStringLiteral("btnPdf"))->click();
    ASSERT_EQ(dialogs->calls().size(), 1u);
    EXPECT_EQ(dialogs->calls()[0].folder, core::ProgramFolders::path(core::ProgramFolders::Kind::PrintOuts));
    const QList<QSizeF> pages = pdfPageSizes(file);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_NEAR(pages[0].height(), 297, 0.2);
    QStringList codes = decodePdfPage(file, 1, Reader::Zbar, 200);
    // The reader's order need not be that of the labels. Sorting the text puts the older box
    // first, since zero padding makes text order follow key order.
    codes.sort();
    EXPECT_EQ(codes, (QStringList{code("TVK", box), code("TVK", second)}));
    EXPECT_TRUE(dialog->findChild<QLabel*>(QStringLiteral("lblEtikettStatus"))
                    ->text()
                    .startsWith(QStringLiteral("Gespeichert: ") + file + QStringLiteral(" (2 Etiketten auf 1 Seite)")));
}

TEST_P(LabelDialog, PrintsOnAPrinterWhosePageIsTheLabel)
{
    open(labels::OwnCode::Kind::StockEntry, {resistorStock, capacitorStock});
    chooseTemplate(QStringLiteral("Brother QL 62 × 29 mm"));
    // A roll has no sheet to begin partway through, so the start field is off.
    EXPECT_FALSE(dialog->findChild<QSpinBox*>(QStringLiteral("edBeginn"))->isEnabled());
    dialog->findChild<QComboBox*>(QStringLiteral("cboCode"))->setCurrentIndex(1); // DataMatrix
    const QString file = folder.filePath(QStringLiteral("drucker.pdf"));
    QSizeF offered;
    dialog->choosePrinter = [&](QPrinter& printer) {
        // Read before the hook changes anything: this is the page the dialog had set on the
        // printer when it offered it.
        offered = printer.pageLayout().fullRect(QPageLayout::Millimeter).size();
        printer.setOutputFormat(QPrinter::PdfFormat); // the "printer" the user picked: a file
        printer.setOutputFileName(file);
        return true;
    };
    dialog->findChild<QPushButton*>(QStringLiteral("btnDrucken"))->click();
    EXPECT_NEAR(offered.width(), 62, 0.1);
    EXPECT_NEAR(offered.height(), 29, 0.1);
    const QList<QSizeF> pages = pdfPageSizes(file);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_NEAR(pages[0].width(), 62, 0.2);
    EXPECT_NEAR(pages[0].height(), 29, 0.2);
    // One label per page, in the order of the selection given to open().
    EXPECT_EQ(decodePdfPage(file, 1, Reader::Dmtx), QStringList{code("TVL", resistorStock)});
    EXPECT_EQ(decodePdfPage(file, 2, Reader::Dmtx), QStringList{code("TVL", capacitorStock)});

    dialog->choosePrinter = [](QPrinter&) { return false; }; // cancelled: nothing printed
    // The first print left this file behind; it has to go before its absence can show that
    // cancelling printed nothing.
    QFile::remove(file);
    dialog->findChild<QPushButton*>(QStringLiteral("btnDrucken"))->click();
    EXPECT_FALSE(QFile::exists(file));
}

TEST_P(LabelDialog, PreviewShowsThePagesOfTheTemplate)
{
    open(labels::OwnCode::Kind::Component, {resistor, capacitor});
    auto* preview = dialog->findChild<QPrintPreviewWidget*>(QStringLiteral("prvEtiketten"));
    chooseTemplate(QStringLiteral("Dymo 11354"));
    preview->updatePreview();
    // Two pages here because each roll label is a page of its own; the sheet below reaches the
    // same count by running over.
    EXPECT_EQ(preview->pageCount(), 2);
    chooseTemplate(QStringLiteral("Avery L7160"));
    dialog->findChild<QSpinBox*>(QStringLiteral("edBeginn"))->setValue(21); // the last label, then a new sheet
    preview->updatePreview();
    EXPECT_EQ(preview->pageCount(), 2);
    EXPECT_EQ(dialog->lastReport().pages, 2);
}

TEST_P(LabelDialog, PreviewShowsALabelAtItsRealSize)
{
    open(labels::OwnCode::Kind::Box, {box});
    dialog->show();
    auto* preview = dialog->findChild<QPrintPreviewWidget*>(QStringLiteral("prvEtiketten"));
    // One dialog goes through three page widths, so the zoom has to follow each change of
    // template.
    for (const char* name : {"Brother QL 62 × 29 mm", "Dymo 11354", "Avery L7163"}) {
        chooseTemplate(QString::fromUtf8(name));
        // Lets pending layout and repaint events run before the view's scale is read.
        QApplication::processEvents();
        auto* view = preview->findChild<QGraphicsView*>();
        ASSERT_TRUE(view);
        ASSERT_FALSE(view->scene()->items().isEmpty());
        // A page's item holds its shadow around it, as wide on the left as on the right.
        const QRectF item = view->scene()->items().first()->boundingRect();
        // The item's left edge is negative by the shadow's width, so adding it twice removes both
        // sides: left -10 and width 220 leave a page of 200. m11 is the horizontal scale of the
        // view.
        const double pagePixels = view->transform().m11() * (item.width() + 2 * item.left());
        // Pixels to millimetres by way of inches: at 96 dpi, 234 pixels are about 61.9 mm.
        const double shownMm = pagePixels * 25.4 / preview->logicalDpiX();
        const labels::LabelTemplate* label = labels::findTemplate(labels::builtInTemplates(), QString::fromUtf8(name));
        // Compared with the page, not the label: for a sheet template the preview shows the whole
        // sheet.
        EXPECT_NEAR(shownMm, label->pageSize().width(), 2) << name;
    }
}

// Without this the TEST_P cases above would not run; they run on SQLite alone.
INSTANTIATE_TEST_SUITE_P(Engines, LabelDialog, ::testing::Values(Engine::Sqlite), engineName);

} // namespace
