// Showing the pictures: the fit rule in the three places, the menus behind the "Bild" buttons, the stock
// entry's package picture, and the viewer window.
#include "picture_fixture.h"

#include "app/fBild.h"
#include "core/uErrMessages.h"
#include "editing/CasePage.h"
#include "editing/ComponentPage.h"
#include "editing/StockSubPage.h"
#include "pictures/PictureFit.h"
#include "pictures/StockCasePicture.h"
#include "ui/DBLookupComboBox.h"
#include "ui/Screen.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

namespace {

// What a viewer looked like while it was open.
struct ViewerSeen
{
    bool opened = false;
    QString caption;
    QRect outer;
    QSize pictureArea;
    QImage copied; // the clipboard after Ctrl+C
    bool openAfterCopy = false;
};

} // namespace

class PictureDisplayTest : public PictureTest
{
protected:
    void TearDown() override
    {
        ui::Screen::setSize(QSize());
        PictureTest::TearDown();
    }
    editing::ComponentPage& componentPage() { return *frm().tabBauteil; }
    editing::StockSubPage& stockPage() { return *frm().tabBauteil->tabBLager; }
    void showStockPage()
    {
        frm().pgMain->setCurrentWidget(frm().tabBauteil);
        componentPage().pgBauteil->setCurrentWidget(&stockPage());
        QCoreApplication::processEvents();
    }

    // Double-clicks a picture as the user does; a viewer that opens is looked at, sent Ctrl+C and closed.
    ViewerSeen doubleClick(QLabel* picture)
    {
        return whileViewerOpen([picture] { QTest::mouseDClick(picture, Qt::LeftButton, {}, QPoint(1, 1)); });
    }
    ViewerSeen whileViewerOpen(const std::function<void()>& action)
    {
        ViewerSeen seen;
        QTimer::singleShot(0, [&seen] {
            auto* viewer = qobject_cast<TfrmBild*>(QApplication::activeModalWidget());
            if (!viewer)
                return;
            seen.opened = true;
            seen.caption = viewer->windowTitle();
            seen.outer = viewer->frameGeometry();
            seen.pictureArea = viewer->img->size();
            QGuiApplication::clipboard()->setText("vorher");
            QTest::keyClick(viewer, Qt::Key_C, Qt::ControlModifier);
            seen.copied = QGuiApplication::clipboard()->image();
            seen.openAfterCopy = viewer->isVisible();
            viewer->close();
        });
        action();
        QCoreApplication::processEvents();
        EXPECT_TRUE(frm().findChildren<TfrmBild*>().isEmpty()) << "the viewer is freed when closed";
        return seen;
    }

    // Opens a drop-down list and clicks an item in it, as the user chooses.
    static void choose(ui::IntComboBox* combo, const QString& text)
    {
        combo->showPopup();
        QAbstractItemView* list = combo->view();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(combo->findText(text), 0)).center());
        QCoreApplication::processEvents();
    }
};

// The component's area is 144 x 131 below its 18 pixel high button.
TEST_F(PictureDisplayTest, FitRuleInTheComponentPlace)
{
    seed();
    frm().pgMain->setCurrentWidget(frm().tabBauteil);
    QLabel* imgBauteil = componentPage().imgBauteil;
    ASSERT_EQ(frm().picBauteil->place().area(), QSize(144, 131));
    const struct
    {
        QSize picture;
        QRect shown;
        pictures::FitAlign align;
        bool opensViewer;
    } cases[] = {
        {{100, 50}, {0, 18, 100, 50}, pictures::FitAlign::None, false},
        {{400, 50}, {0, 18, 144, 50}, pictures::FitAlign::Top, true},
        {{100, 300}, {0, 18, 100, 131}, pictures::FitAlign::Left, true},
        {{400, 300}, {0, 18, 144, 131}, pictures::FitAlign::Client, true},
        {{144, 131}, {0, 18, 144, 131}, pictures::FitAlign::None, false},
        {{145, 131}, {0, 18, 144, 131}, pictures::FitAlign::Top, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.picture.width() << "x" << c.picture.height());
        EXPECT_EQ(pictures::fitPicture(QSize(144, 131), c.picture).align, c.align);
        pasteClipboard(*frm().picBauteil, pattern(c.picture));
        EXPECT_EQ(imgBauteil->geometry(), c.shown);
        EXPECT_EQ(imgBauteil->pixmap().size(), c.picture) << "the control keeps the whole picture";
        EXPECT_EQ(doubleClick(imgBauteil).opened, c.opensViewer);
    }
    expectNoReport();
}

// The viewer's picture area is the picture's size, within the screen; it opens centred on the main window
// only when it is both narrower and lower than that.
TEST_F(PictureDisplayTest, ViewerSizeAndPlace)
{
    seed();
    ui::Screen::setSize(QSize(1280, 1024));
    frm().pgMain->setCurrentWidget(frm().tabCase);
    const QRect main = frm().frameGeometry();
    const struct
    {
        QSize picture;
        QSize outer; // empty: picture area equals the picture
        bool onMainWindow;
    } cases[] = {
        {{2000, 1500}, {1280, 1024}, false},
        {{300, 200}, {}, true},
        {{700, 300}, {}, main.width() > 700 + 20 && main.height() > 300 + 40},
        {{main.width() + 50, 200}, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.picture.width() << "x" << c.picture.height());
        const QImage picture = pattern(c.picture);
        pasteClipboard(*frm().picCase, picture);
        const ViewerSeen seen = doubleClick(frm().tabCase->imgCase);
        ASSERT_TRUE(seen.opened);
        EXPECT_EQ(seen.caption, "Bildansicht");
        if (c.outer.isValid()) {
            EXPECT_EQ(seen.outer.size(), c.outer);
        } else {
            EXPECT_EQ(seen.pictureArea, c.picture);
        }
        const QRect around = c.onMainWindow ? main : QRect(0, 0, 1280, 1024);
        EXPECT_EQ(seen.outer.center(), around.center()) << "centred";
        EXPECT_EQ(seen.copied.convertToFormat(QImage::Format_RGB32), picture) << "Ctrl+C copies the picture";
        EXPECT_TRUE(seen.openAfterCopy);
    }
    expectNoReport();
}

// A viewer of a picture larger than the screen lies with its whole frame on the screen, and Escape closes it.
TEST_F(PictureDisplayTest, ALargeViewerStaysOnTheScreenAndEscapeClosesIt)
{
    seed();
    const QRect screen(0, 0, 1280, 1024);
    ui::Screen::setSize(screen.size());
    frm().pgMain->setCurrentWidget(frm().tabBauteil);
    pasteClipboard(*frm().picBauteil, pattern(QSize(2000, 1500)));
    QRect outer;
    bool closedByEscape = false;
    QTimer::singleShot(0, [&] {
        QWidget* viewer = QApplication::activeModalWidget();
        ASSERT_NE(qobject_cast<TfrmBild*>(viewer), nullptr);
        QCoreApplication::processEvents(); // what the window system tells after the show
        outer = viewer->frameGeometry();
        QTest::keyClick(viewer, Qt::Key_Escape);
        closedByEscape = !viewer->isVisible();
        viewer->close();
    });
    QTest::mouseDClick(componentPage().imgBauteil, Qt::LeftButton, {}, QPoint(1, 1));
    EXPECT_TRUE(screen.contains(outer)) << outer.x() << "," << outer.y() << " " << outer.width() << "x"
                                        << outer.height();
    EXPECT_EQ(outer.size(), screen.size());
    EXPECT_TRUE(closedByEscape);
    expectNoReport();
}

// At its natural size a picture shows pixel for pixel in each of the three places: no frame takes a pixel.
TEST_F(PictureDisplayTest, NaturalSizeShowsPixelForPixel)
{
    seed();
    const QImage picture = pattern(QSize(60, 40));
    pasteClipboard(*frm().picBauteil, picture);
    ASSERT_TRUE(frm().qCase.locate("ID", 10));
    pasteClipboard(*frm().picCase, picture);
    showStockPage();
    ASSERT_TRUE(frm().qBLager.locate("ID", 101));
    ASSERT_TRUE(frm().qBLager.locate("ID", 100));
    for (QLabel* place : {componentPage().imgBauteil, frm().tabCase->imgCase, stockPage().imgCaseBauteil}) {
        SCOPED_TRACE(place->objectName().toStdString());
        ASSERT_EQ(place->size(), picture.size());
        EXPECT_EQ(place->grab().toImage().convertToFormat(QImage::Format_RGB32), picture);
    }
    expectNoReport();
}

TEST_F(PictureDisplayTest, MenuItemsFollowClipboardAndPicture)
{
    seed();
    frm().move(-400, 0); // the menu fits on the screen below its button
    for (const Owner& owner : owners()) {
        SCOPED_TRACE(owner.kind);
        frm().pgMain->setCurrentWidget(owner.kind == std::string("component") ? static_cast<QWidget*>(frm().tabBauteil)
                                                                              : frm().tabCase);
        auto* button = qobject_cast<QPushButton*>(owner.picture.popBild->parent());
        ASSERT_NE(button, nullptr);
        const struct
        {
            bool clipboardPicture;
            bool picture;
        } states[] = {{false, false}, {true, false}, {true, true}, {false, true}};
        for (const auto& s : states) {
            SCOPED_TRACE(testing::Message() << "clipboard picture " << s.clipboardPicture << ", picture " << s.picture);
            if (s.picture && owner.picture.place().picture().isNull())
                pasteClipboard(owner.picture, pattern(QSize(20, 20)));
            if (s.clipboardPicture)
                putOnClipboard(pattern(QSize(5, 5)));
            else
                QGuiApplication::clipboard()->setText("kein Bild");
            QTest::mouseClick(button, Qt::LeftButton);
            ASSERT_TRUE(owner.picture.popBild->isVisible());
            EXPECT_EQ(owner.picture.popBild->pos(), button->mapToGlobal(QPoint(0, button->height())));
            EXPECT_EQ(owner.picture.mnEinfuegenClipbrd->isEnabled(), s.clipboardPicture);
            EXPECT_TRUE(owner.picture.mnEinfuegenFile->isEnabled());
            EXPECT_EQ(owner.picture.mnCopyClipbrd->isEnabled(), s.picture);
            EXPECT_EQ(owner.picture.mnDelete->isEnabled(), s.picture);
            owner.picture.popBild->hide();
        }
    }
    expectNoReport();
}

// The stock sub-page shows the picture of the current entry's package; choosing another package for the entry
// leaves it until another entry becomes current.
TEST_F(PictureDisplayTest, StockEntryShowsItsPackagePicture)
{
    seed();
    for (const auto& [key, size] : {std::pair{10, QSize(300, 40)}, std::pair{11, QSize(50, 30)}}) {
        ASSERT_TRUE(frm().qCase.locate("ID", key));
        pasteClipboard(*frm().picCase, pattern(size));
    }
    showStockPage();
    pictures::StockCasePicture& stock = *frm().picCaseBauteil;
    QLabel* imgCaseBauteil = stockPage().imgCaseBauteil;
    const auto expectShown = [&](const QSize& picture) {
        EXPECT_EQ(stock.place().pictureSize(), picture);
        EXPECT_EQ(imgCaseBauteil->property("Tag").toInt(), picture.isEmpty() ? 0 : 1);
        EXPECT_EQ(imgCaseBauteil->geometry(), pictures::fitPicture(stock.place().area(), picture).rect);
    };
    db::Dataset& qBLager = frm().qBLager;
    ASSERT_TRUE(qBLager.locate("ID", 101));
    expectShown(QSize(0, 0));
    EXPECT_FALSE(whileViewerOpen([&] { stock.imgCaseBauteilDblClick(); }).opened) << "no package: nothing to open";
    ASSERT_TRUE(qBLager.locate("ID", 100));
    expectShown(QSize(300, 40));
    EXPECT_TRUE(doubleClick(imgCaseBauteil).opened);

    choose(stockPage().bblkbCase, "DIP8");
    EXPECT_EQ(qBLager.fieldByName("Case_ID").asInteger(), 11);
    expectShown(QSize(300, 40));
    QTest::mouseClick(frm().findChild<QAbstractButton*>("spBSave1"), Qt::LeftButton);
    expectShown(QSize(300, 40));

    // Returning to the entry looks its package up again.
    ASSERT_TRUE(qBLager.locate("ID", 101));
    ASSERT_TRUE(qBLager.locate("ID", 100));
    expectShown(QSize(50, 30));

    // A resize refits the picture it holds.
    stockPage().Panel18->setFixedWidth(40);
    QCoreApplication::processEvents();
    expectShown(QSize(50, 30));
    expectNoReport();
}

// A stock entry whose package has no picture, or whose package is gone, shows none.
TEST_F(PictureDisplayTest, StockEntryWithoutPackagePictureShowsNone)
{
    seed();
    checkDB().exec("UPDATE bauteillager SET Case_ID = 99 WHERE ID = 101"); // a package that does not exist
    reconnect();
    showStockPage();
    const struct
    {
        int entry;
    } entries[] = {{100}, {101}};
    for (const auto& e : entries) {
        ASSERT_TRUE(frm().qBLager.locate("ID", e.entry));
        EXPECT_TRUE(frm().picCaseBauteil->place().picture().isNull()) << e.entry;
        EXPECT_EQ(stockPage().imgCaseBauteil->property("Tag").toInt(), 0);
    }
    expectNoReport();
}

// Without a picture a double-click opens nothing, whatever the owner.
TEST_F(PictureDisplayTest, DoubleClickNeedsAPicture)
{
    seed();
    for (const Owner& owner : owners()) {
        SCOPED_TRACE(owner.kind);
        EXPECT_FALSE(whileViewerOpen([&] { owner.picture.imgDblClick(); }).opened);
    }
    EXPECT_TRUE(uErrMessages::ErrMsg->traceNames().isEmpty());
    expectNoReport();
}
