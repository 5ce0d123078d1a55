// The window side of labels and scans, as a user meets it: F2 and a scan typed by a keyboard wedge, a box label
// scanned, a Digi-Key bag received against its order and refused the second time, labels printed from the menu.

#include "db/Rows.h"
#include "editing/BoxPage.h"
#include "editing/ComponentPage.h"
#include "editing/StockSubPage.h"
#include "labelpage/LabelPrintDialog.h"
#include "scan/Separators.h"
#include "scanpage/ScanField.h"
#include "scanpage/ScanResultDialog.h"
#include "search/SearchPage.h"
#include "support/CodeReader.h"
#include "support/MainWindowFixture.h"
#include "ui/DBGrid.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QImage>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QUrl>

using namespace testsupport;

namespace {

// Each test starts from one box, one component, one stock entry of 250 pieces, one supplier number
// and one order for 100, whose ids are kept in the members. The tests then act through the window:
// scan() and drop() send events to the scan field, and menu actions and buttons are triggered
// directly. A scan ends either in a page change or in a ScanResultDialog, which scanWindow() finds
// among the main window's children. Bookings are checked by reading the database through
// checkDB(), not by trusting what the window displays.
class ScanWindow : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // A fatal assertion in the base SetUp() only leaves that function, so without this check
        // the inserts would run on a half-made fixture.
        if (HasFatalFailure())
            return;
        // The inserts follow their references: the stock entry needs the ids of box and part, and
        // the order needs those of part, stock entry and supplier number.
        box = insert(QStringLiteral("INSERT INTO kiste (Bezeichnung) VALUES ('Box 1')"));
        part = insert(QStringLiteral("INSERT INTO bauteil (Bezeichnung) VALUES ('R 10k 0805')"));
        // The 250 pieces are the base of the later sums: 350 after the order's 100 are received,
        // 280 after an addition of 30.
        stockEntry =
            insert(QStringLiteral("INSERT INTO bauteillager (Bauteil_ID, Kiste_ID, Menge) VALUES (:b, :k, 250)"),
                   {{QStringLiteral("b"), part}, {QStringLiteral("k"), box}});
        // This order number is also the P value of the scanned bags, which is how a bag can be
        // matched to the order.
        supplierEntry = insert(QStringLiteral("INSERT INTO bauteiladr (Bauteil_ID, BestellNr) VALUES (:b, "
                                              "'311-10.0KCRCT-ND')"),
                               {{QStringLiteral("b"), part}});
        // Status 2 is the state in which a bag is offered for booking into this order; booking it
        // turns the status into 3.
        order = insert(
            QStringLiteral("INSERT INTO bestellen (Bauteil_ID, BauteilLager_ID, BauteilAdr_ID, Bezeichnung, "
                           "Menge, Status) VALUES (:b, :l, :s, 'R 10k 0805', 100, 2)"),
            {{QStringLiteral("b"), part}, {QStringLiteral("l"), stockEntry}, {QStringLiteral("s"), supplierEntry}});
        // Reconnecting comes last, so that what the window loads on connecting already includes
        // the new rows.
        reconnect();
    }
    int insert(const QString& sql, const db::Params& params = {})
    {
        checkDB().exec(sql, params);
        // The id belongs to the latest insert on this connection, so it has to be read before any
        // other statement inserts a row.
        return int(checkDB().lastInsertId());
    }
    void key(QWidget* target, int key, Qt::KeyboardModifiers modifiers, const QString& text = {})
    {
        // sendEvent() delivers before it returns and does not take ownership, so the event may
        // live on the stack. Only the press is sent; a test that needs the release sends it
        // itself.
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(target, &press);
    }
    // F2, then the text as a wedge types it into a German layout: control characters as Ctrl keys.
    void scan(const QString& text)
    {
        QAction* f2 = frm().findChild<QAction*>(QStringLiteral("mnScannen"));
        // A failed ASSERT leaves only scan(), not the calling test, so callers check the window or
        // page they expect afterwards.
        ASSERT_TRUE(f2);
        // trigger() bypasses the keyboard, so the shortcut itself has to be checked separately.
        EXPECT_EQ(f2->shortcut(), QKeySequence(Qt::Key_F2));
        f2->trigger();
        scanpage::ScanField* field = frm().edScan;
        // Qt's key codes for Latin letters are those of the capitals: "k" is sent as Key_K without
        // a modifier and with the text "k", "K" as Key_K with Shift. The control characters carry
        // no text, so the field can recognise them only by key and modifiers.
        for (const QChar c : text) {
            if (c == QChar(scan::GS))
                key(field, Qt::Key_Plus, Qt::ControlModifier); // the US "]" key is the German "+"
            else if (c == QChar(scan::RS))
                key(field, Qt::Key_Ampersand, Qt::ControlModifier | Qt::ShiftModifier);
            else if (c == QChar(scan::EOT))
                key(field, Qt::Key_D, Qt::ControlModifier);
            else
                key(field, c.toUpper().unicode(), c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier, QString(c));
        }
        // A bag's code ends with EOT and must be taken as complete on that key alone. Other codes,
        // such as a box label, are ended by Return.
        if (!text.endsWith(QChar(scan::EOT)))
            key(field, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    }
    // Drags `data` over the scan field and drops it there.
    void drop(const QMimeData& data)
    {
        // The events only borrow the data, so the caller's QMimeData must outlive both calls.
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(frm().edScan, &enter);
        // Qt offers a drop only to a widget that accepted the drag, but sendEvent() would deliver
        // it regardless, so the acceptance is checked here.
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent dropped(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(frm().edScan, &dropped);
    }
    scanpage::ScanResultDialog* scanWindow()
    {
        // Children are listed in the order they were added, so the last one is the newest window
        // even while an earlier, closed one still exists. The result is null if no scan window was
        // opened.
        const auto windows = frm().findChildren<scanpage::ScanResultDialog*>();
        return windows.isEmpty() ? nullptr : windows.last();
    }
    qint64 stock()
    {
        return db::queryValue(checkDB(), QStringLiteral("SELECT Menge FROM bauteillager WHERE ID = :id"),
                              db::keyParam(stockEntry))
            .toLongLong();
    }
    QString code(const char* prefix, int id) const
    {
        // The id is padded with zeros to six digits: prefix TVK and id 1 give TVK000001. A longer
        // id would not be cut.
        return QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(id, 6, 10, QChar(u'0'));
    }
    int box = 0, part = 0, stockEntry = 0, supplierEntry = 0, order = 0;
};

TEST_F(ScanWindow, F2AndABoxLabelShowTheBoxAndAStockLabelItsEntry)
{
    // Starting on another page makes the change to the box page the work of the scan.
    frm().pgMain->setCurrentWidget(frm().tabSuche);
    scan(code("TVK", box));
    EXPECT_EQ(frm().pgMain->currentWidget(), frm().tabKiste);
    EXPECT_EQ(frm().qKiste.fieldByName(QStringLiteral("ID")).asInteger(), box);
    scan(code("tvl", stockEntry)); // small letters: caps lock on
    EXPECT_EQ(frm().pgMain->currentWidget(), frm().tabBauteil);
    EXPECT_EQ(frm().qBauteil.fieldByName(QStringLiteral("ID")).asInteger(), part);
    EXPECT_EQ(frm().qBLager.fieldByName(QStringLiteral("ID")).asInteger(), stockEntry);
    EXPECT_EQ(frm().tabBauteil->pgBauteil->currentWidget(), frm().tabBauteil->tabBLager);
    // The program's own labels lead straight to their record, without a scan window in between.
    EXPECT_FALSE(scanWindow());
    expectNoReport();
}

TEST_F(ScanWindow, ADigiKeyBagIsReceivedAgainstItsOrderOnce)
{
    // The raw literal keeps the backslashes, and scan::unescaped() turns \x1e, \x1d and \x04 into
    // the control characters. The P value equals the seeded order number, and Q100 equals the
    // ordered quantity.
    const QString bag = scan::unescaped(QStringLiteral(R"([)>\x1e06\x1dP311-10.0KCRCT-ND\x1d1PRC0805FR-0710KL)"
                                                       R"(\x1dQ100\x1d11ZPICK\x1d12Z4711\x1e\x04)"));
    scan(bag);
    scanpage::ScanResultDialog* first = scanWindow();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(first->findChild<QLabel*>(QStringLiteral("lblScanErgebnis"))
                    ->text()
                    .contains(QStringLiteral("Vorschlag: Einbuchen in Bestellung %1").arg(order)));
    auto* book = first->findChild<QPushButton*>(QStringLiteral("btnEinbuchen"));
    ASSERT_TRUE(book->isVisible());
    // click() runs the connected slots before it returns, so the results can be checked at once.
    book->click();
    EXPECT_EQ(first->findChild<QLabel*>(QStringLiteral("lblScanStatus"))->text(),
              QStringLiteral("100 Stück in Bestellung %1 eingebucht").arg(order));
    // The button is disabled after booking, so the same window cannot book the bag twice.
    EXPECT_FALSE(book->isEnabled());
    // 250 in stock plus the bag's 100.
    EXPECT_EQ(stock(), 350);
    EXPECT_EQ(db::queryValue(checkDB(), QStringLiteral("SELECT Status FROM bestellen")).toInt(), 3);
    first->close();

    scan(bag);
    scanpage::ScanResultDialog* second = scanWindow();
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    // The text is compared only up to the date, which changes with the day of the run.
    EXPECT_TRUE(second->findChild<QLabel*>(QStringLiteral("lblScanErgebnis"))
                    ->text()
                    .contains(QStringLiteral("Vorschlag: keiner, schon eingebucht am ")));
    // The buttons must be absent, not just hidden: findChild() would find a hidden one too.
    EXPECT_FALSE(second->findChild<QPushButton*>(QStringLiteral("btnEinbuchen"))); // nothing to book
    EXPECT_FALSE(second->findChild<QPushButton*>(QStringLiteral("btnZugang")));
    EXPECT_EQ(stock(), 350);
    expectNoReport();
}

TEST_F(ScanWindow, F2TakesTheNextScanBackFromTheOpenScanWindow)
{
    // The scan window stays open and active; a scanner's F2 prefix must bring its keys back to the scan field, or
    // the Enter that ends the next scan would press the window's "Einbuchen".
    QApplication::setActiveWindow(&frm());
    scan(scan::unescaped(QStringLiteral(R"([)>\x1e06\x1dP311-10.0KCRCT-ND\x1dQ100\x1e\x04)")));
    scanpage::ScanResultDialog* window = scanWindow();
    ASSERT_TRUE(window);
    QApplication::setActiveWindow(window);
    // Without this precondition the checks below could pass although the main window had never
    // lost the activation.
    ASSERT_EQ(QApplication::activeWindow(), window);
    frm().findChild<QAction*>(QStringLiteral("mnScannen"))->trigger();
    // Pending activation and focus events are handled here, before the state is compared.
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &frm());
    EXPECT_EQ(QApplication::focusWidget(), frm().edScan);
    window->close();
    expectNoReport();
}

TEST_F(ScanWindow, KeysOfTheNextScanTypedIntoTheScanWindowBookNothing)
{
    // A scanner without the F2 prefix types the next code, its blanks and its Enter, into the active scan window.
    QApplication::setActiveWindow(&frm());
    scan(scan::unescaped(QStringLiteral(R"([)>\x1e06\x1dP311-10.0KCRCT-ND\x1dQ100\x1e\x04)")));
    scanpage::ScanResultDialog* window = scanWindow();
    ASSERT_TRUE(window);
    QApplication::setActiveWindow(window);
    QApplication::processEvents();
    for (const int typed : {int(Qt::Key_Space), int(Qt::Key_Return), int(Qt::Key_Enter)}) {
        // The focus is looked up anew for each key, since the previous one may have moved it. With
        // no focus widget the window itself gets the key.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window;
        const QString text = typed == Qt::Key_Space ? QStringLiteral(" ") : QStringLiteral("\r");
        key(target, typed, Qt::NoModifier, text);
        // A button is clicked by Space on its release but by Enter on the press, so both halves
        // are sent, to the same target.
        QKeyEvent release(QEvent::KeyRelease, typed, Qt::NoModifier, text);
        QApplication::sendEvent(target, &release);
    }
    EXPECT_EQ(stock(), 250);
    // A booking would have disabled the button, so this and the unchanged stock show that the
    // offer is still open.
    EXPECT_TRUE(window->findChild<QPushButton*>(QStringLiteral("btnEinbuchen"))->isEnabled());
    window->close();
    expectNoReport();
}

TEST_F(ScanWindow, WithoutAnOrderTheBagIsAZugangIntoAPickedEntry)
{
    // Closing the only order leaves nothing to receive against, so the window has to offer an
    // addition to stock instead.
    checkDB().exec(QStringLiteral("UPDATE bestellen SET Status = 3"));
    // Of these values only pm matches a seeded row: it is the component's name. The text has no
    // EOT, so scan() ends it with Return.
    scan(QStringLiteral("{pbn:PICK7,on:SO7,pc:C25744,pm:R 10k 0805,qty:30}"));
    scanpage::ScanResultDialog* window = scanWindow();
    ASSERT_TRUE(window);
    auto* entries = window->findChild<QComboBox*>(QStringLiteral("cboLagerplatz"));
    ASSERT_EQ(entries->count(), 1);
    // The item's data is the stock entry's id, which decides where the 30 pieces go: 250 + 30 =
    // 280.
    EXPECT_EQ(entries->currentData().toInt(), stockEntry);
    window->findChild<QPushButton*>(QStringLiteral("btnZugang"))->click();
    EXPECT_EQ(stock(), 280);
    expectNoReport();
}

TEST_F(ScanWindow, AnUnknownCodeOffersTheSearch)
{
    scan(QStringLiteral("NE555 Sortiment"));
    scanpage::ScanResultDialog* window = scanWindow();
    ASSERT_TRUE(window);
    window->findChild<QPushButton*>(QStringLiteral("btnSuchen"))->click();
    EXPECT_EQ(frm().pgMain->currentWidget(), frm().tabSuche);
    expectNoReport();
}

TEST_F(ScanWindow, CodesInAPhotoFromAFileOrTheClipboardAreScans)
{
    const QString photo = folder().filePath(QStringLiteral("etikett.png"));
    frm().findChild<QAction*>(QStringLiteral("mnEtiketten_grdKiste"))->trigger(); // the box's label, as a PDF
    auto* dialog = frm().findChild<labelpage::LabelPrintDialog*>(QStringLiteral("dlgEtiketten"));
    ASSERT_TRUE(dialog);
    dialog->findChild<QComboBox*>(QStringLiteral("cboCode"))->setCurrentIndex(1); // DataMatrix
    // The answer has to be set before the click, because the file dialog opens and is answered
    // within click().
    dialogs().answerFile(folder().filePath(QStringLiteral("kiste.pdf")));
    dialog->findChild<QPushButton*>(QStringLiteral("btnPdf"))->click();
    dialog->close();
    // Reading the label from the PDF first separates a bad label from a failure to scan the
    // picture made from it.
    ASSERT_EQ(decodePdfPage(folder().filePath(QStringLiteral("kiste.pdf")), 1, Reader::Dmtx),
              QStringList{code("TVK", box)});
    // With -singlefile pdftoppm adds no page number, so the root name "etikett" becomes
    // etikett.png, the path held in photo. execute() waits until the program has ended.
    QProcess::execute(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-r"), QStringLiteral("200"), QStringLiteral("-png"),
                       QStringLiteral("-singlefile"), folder().filePath(QStringLiteral("kiste.pdf")),
                       folder().filePath(QStringLiteral("etikett"))});

    // A picture left on the clipboard would be used instead of the file, so it is emptied before
    // the file route is tried.
    QGuiApplication::clipboard()->clear();
    frm().pgMain->setCurrentWidget(frm().tabSuche);
    dialogs().answerPicture(photo);
    frm().findChild<QAction*>(QStringLiteral("mnCodeAusBild"))->trigger();
    EXPECT_EQ(frm().pgMain->currentWidget(), frm().tabKiste);

    // Going back to the search page before each route lets each one prove its own change to the
    // box page.
    frm().pgMain->setCurrentWidget(frm().tabSuche);
    QGuiApplication::clipboard()->setImage(QImage(photo));
    frm().findChild<QAction*>(QStringLiteral("mnCodeAusBild"))->trigger(); // no file dialog: the clipboard's
    EXPECT_EQ(frm().pgMain->currentWidget(), frm().tabKiste);
    QGuiApplication::clipboard()->clear();

    frm().pgMain->setCurrentWidget(frm().tabSuche); // dropped on the scan field
    QMimeData dropped;
    dropped.setUrls({QUrl::fromLocalFile(photo)});
    drop(dropped);
    EXPECT_EQ(frm().pgMain->currentWidget(), frm().tabKiste);

    // The message must be announced before the drop, since the drop is handled before drop()
    // returns.
    dialogs().expectMessage(); // a picture without a code says so
    QMimeData blank;
    QImage white(100, 100, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so it is filled to be certain that it holds no code.
    white.fill(Qt::white);
    blank.setImageData(white);
    drop(blank);
    expectNoReport();
}

TEST_F(ScanWindow, LabelsForTheRowsSelectedInAGrid)
{
    const int second = insert(QStringLiteral("INSERT INTO kiste (Bezeichnung) VALUES ('Box 2')"));
    // The third box is never selected; its label must not turn up in the list.
    insert(QStringLiteral("INSERT INTO kiste (Bezeichnung) VALUES ('Box 3')"));
    reconnect();
    frm().pgMain->setCurrentWidget(frm().tabKiste);
    ui::DBGrid* grid = frm().tabKiste->grdKiste;
    grid->selectRow(0);
    const QModelIndex secondRow = grid->model()->index(1, 0);
    // Select without Clear adds to the selection, so row 0 stays selected, and Rows extends the
    // index to its whole row.
    grid->selectionModel()->select(secondRow, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    frm().findChild<QAction*>(QStringLiteral("mnEtiketten_grdKiste"))->trigger();
    auto* dialog = frm().findChild<labelpage::LabelPrintDialog*>(QStringLiteral("dlgEtiketten"));
    ASSERT_TRUE(dialog);
    QStringList codes;
    for (const labels::Label& label : dialog->job().labels)
        codes << label.code.text();
    EXPECT_EQ(codes, (QStringList{code("TVK", box), code("TVK", second)}));
    dialog->close();
    expectNoReport();
}

TEST_F(ScanWindow, BoxLabelsFromTheMenuAsAPdf)
{
    frm().pgMain->setCurrentWidget(frm().tabKiste);
    frm().findChild<QAction*>(QStringLiteral("mnEtiketten"))->trigger();
    auto* dialog = frm().findChild<labelpage::LabelPrintDialog*>(QStringLiteral("dlgEtiketten"));
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->job().labels.size(), 1u);
    const QString file = folder().filePath(QStringLiteral("kisten.pdf"));
    dialogs().answerFile(file);
    dialog->findChild<QPushButton*>(QStringLiteral("btnPdf"))->click();
    // The code type is left as preset here, and the label is read with Zbar rather than with the
    // DataMatrix reader.
    EXPECT_EQ(decodePdfPage(file, 1, Reader::Zbar), QStringList{code("TVK", box)});
    dialog->close();
    expectNoReport();
}

// The menu acts on the page shown, whatever control has the focus (opening the menu may take it): on the component
// page the stock entries while their sub-page is shown, else the components.
TEST_F(ScanWindow, LabelsFromTheMenuForTheSubPageShownWhereverTheFocusIs)
{
    frm().pgMain->setCurrentWidget(frm().tabBauteil);
    const auto labelsFromTheMenu = [&] {
        frm().findChild<QAction*>(QStringLiteral("mnEtiketten"))->trigger();
        auto* dialog = frm().findChild<labelpage::LabelPrintDialog*>(QStringLiteral("dlgEtiketten"));
        QStringList codes;
        if (dialog) {
            for (const labels::Label& label : dialog->job().labels)
                codes << label.code.text();
            dialog->close();
            // The dialog is deleted at once so that the next call cannot find it again by name and
            // read the old labels. If no dialog opened, the empty list makes the comparison fail.
            delete dialog;
        }
        return codes;
    };
    frm().tabBauteil->pgBauteil->setCurrentWidget(frm().tabBauteil->tabBLager);
    // The focus lies outside the component page, yet the stock sub-page shown must decide.
    frm().edScan->setFocus();
    EXPECT_EQ(labelsFromTheMenu(), QStringList{code("TVL", stockEntry)});
    frm().tabBauteil->pgBauteil->setCurrentWidget(frm().tabBauteil->tabBBauteil);
    // Now the focus is asked for on the stock grid while the component sub-page is shown, so going
    // by focus would give TVL instead of TVB.
    frm().tabBauteil->tabBLager->grdBLager->setFocus();
    EXPECT_EQ(labelsFromTheMenu(), QStringList{code("TVB", part)});
    expectNoReport();
}

} // namespace
