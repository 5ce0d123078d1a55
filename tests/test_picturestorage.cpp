// Storing, copying and deleting the pictures of components and packages through their menus.
#include "picture_fixture.h"

#include "core/uErrMessages.h"
#include "pictures/PictureCodec.h"

#include <QStatusBar>

using testsupport::Engine;

// A photo-like picture of noise, which PNG cannot shrink much: some megabytes to store.
static QImage noise(const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    quint32 state = 12345;
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            state = state * 1664525u + 1013904223u;
            line[x] = 0xff000000u | (state >> 8);
        }
    }
    return image;
}

TEST_P(PictureTestOnBoth, FirstPasteCreatesALinkedRowAndTheNextReusesIt)
{
    seed();
    const QString jpeg = writePicture(QStringLiteral("first.jpg"), QSize(64, 48), "jpeg");
    const QImage big = noise(QSize(1200, 900));
    for (const Owner& owner : owners()) {
        SCOPED_TRACE(owner.kind);
        const int rowsBefore = count(QStringLiteral("foto"));
        pasteFile(owner.picture, jpeg);
        EXPECT_EQ(count(QStringLiteral("foto")), rowsBefore + 1);
        const int fotoId = link(owner);
        ASSERT_GT(fotoId, 0);
        const QString row = QStringLiteral(" FROM foto WHERE ID=") + QString::number(fotoId);
        EXPECT_EQ(value("SELECT Tabelle" + row).toString(), owner.tag);
        EXPECT_EQ(value("SELECT BildTyp" + row).toString(), "JPG");
        EXPECT_EQ(owner.dataset.fieldByName("Foto_ID").asInteger(), fotoId);
        EXPECT_EQ(owner.dataset.state(), db::DatasetState::Browse);

        // The second paste, from the clipboard, overwrites the same row with a multi-megabyte picture.
        pasteClipboard(owner.picture, big);
        EXPECT_EQ(count(QStringLiteral("foto")), rowsBefore + 1);
        EXPECT_EQ(link(owner), fotoId);
        EXPECT_EQ(value("SELECT BildTyp" + row).toString(), "PNG");
        EXPECT_EQ(value("SELECT Bezeichnung" + row).toString(), owner.dataset.fieldByName("Bezeichnung").asString());
        const QByteArray stored = value("SELECT Bild" + row).toByteArray();
        EXPECT_GT(stored.size(), 2 * 1024 * 1024);
        EXPECT_TRUE(isPng(stored));
        EXPECT_EQ(pictures::PictureCodec::decode(stored).convertToFormat(QImage::Format_RGB32), big);
        EXPECT_EQ(owner.picture.place().pictureSize(), big.size());
    }

    // After a new start the pictures come back from the database.
    restartWindow();
    EXPECT_EQ(frm().picBauteil->place().pictureSize(), big.size());
    EXPECT_TRUE(frm().picBauteil->mnDelete->isEnabled());
    expectNoReport();
}

TEST_P(PictureTestOnBoth, DeleteRemovesTheRowAndPostsTheOwnerWithoutAsking)
{
    seed();
    for (const Owner& owner : owners()) {
        SCOPED_TRACE(owner.kind);
        pasteClipboard(owner.picture, pattern(QSize(30, 20)));
        const int fotoId = link(owner);
        ASSERT_GT(fotoId, 0);
        // A pending edit of the owner is saved with the link.
        owner.dataset.edit();
        owner.dataset.fieldByName("Bezeichnung").setAsString("Umbenannt");

        owner.picture.mnDelete->trigger();
        EXPECT_EQ(count("foto WHERE ID=" + QString::number(fotoId)), 0);
        EXPECT_TRUE(ownerValue(owner, "Foto_ID").isNull());
        EXPECT_EQ(ownerValue(owner, "Bezeichnung").toString(), "Umbenannt");
        EXPECT_EQ(owner.dataset.state(), db::DatasetState::Browse);
        EXPECT_TRUE(owner.picture.place().picture().isNull());
        EXPECT_FALSE(owner.picture.mnDelete->isEnabled());
        EXPECT_FALSE(owner.picture.mnCopyClipbrd->isEnabled());
    }
    EXPECT_TRUE(dialogs().calls().empty());
    expectNoReport();
}

TV_ON_BOTH_ENGINES(PictureTestOnBoth);

// The type tag: a placeholder while the row is created, then its final form. A trigger on the test
// database records every tag a row was inserted with.
TEST_F(PictureTest, TypeTagFollowsTheSource)
{
    seed();
    checkDB().exec("CREATE TABLE fotolog (BildTyp TEXT)");
    checkDB().exec("CREATE TRIGGER fotologger AFTER INSERT ON foto BEGIN INSERT INTO fotolog VALUES (NEW.BildTyp); "
                   "END");
    const struct
    {
        const char* file; // empty: the clipboard
        const char* format;
        const char* placeholder;
        const char* stored;
        const char* report;
    } cases[] = {
        {"photo.jpeg", "jpeg", "jpeg", "JPEG", nullptr},
        {"photo.Png", "png", "Png", "PNG", nullptr},
        {"photo.tIf", "tif", "tIf", "TIF", nullptr},
        {"photo.abcdefghijk", "png", "abcdefghij", "abcdefghij", "Unknown picture extension"},
        {"", "", "BMP", "PNG", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // A new component each time: the first paste creates the row.
        frm().qBauteil.append();
        frm().qBauteil.fieldByName("Bezeichnung").setAsString(QString::fromUtf8(c.file));
        frm().qBauteil.post();
        if (*c.file) {
            const QString path = writePicture(QString::fromUtf8(c.file), QSize(8, 8), c.format);
            pasteFile(*frm().picBauteil, path);
        } else {
            pasteClipboard(*frm().picBauteil, pattern(QSize(8, 8)));
        }
        EXPECT_EQ(value("SELECT BildTyp FROM fotolog WHERE rowid = (SELECT MAX(rowid) FROM fotolog)").toString(),
                  c.placeholder);
        const int fotoId = frm().qBauteil.fieldByName("Foto_ID").asInteger();
        EXPECT_EQ(value("SELECT BildTyp FROM foto WHERE ID=" + QString::number(fotoId)).toString(), c.stored);
        EXPECT_EQ(value("SELECT Bild IS NULL FROM foto WHERE ID=" + QString::number(fotoId)).toInt(), c.report ? 1 : 0);
        if (c.report) {
            EXPECT_TRUE(reports().value(0).contains(QString::fromUtf8(c.report))) << reports().value(0).toStdString();
        }
        EXPECT_FALSE(frm().qFoto.editing());
    }
}

// Whatever the source format, the row holds PNG data of the same picture.
TEST_F(PictureTest, EveryReadableFormatIsStoredAsPng)
{
    seed();
    const QSize size(16, 16); // icons are square
    QStringList files;
    for (const char* format : {"bmp", "png", "jpg", "ppm", "pgm", "pbm", "xpm", "ico", "cur", "tiff", "icns"})
        files << writePicture(QStringLiteral("p.") + QString::fromLatin1(format), size, format);
    // Qt reads GIF but does not write it: the smallest GIF, one pixel.
    files << writeFile(QStringLiteral("p.gif"),
                       QByteArray::fromHex("47494638396101000100800000ffffff00000021f90401000000002c000000000100"
                                           "01000002024401003b"));
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        pasteFile(*frm().picBauteil, file);
        const QByteArray stored =
            value("SELECT Bild FROM foto WHERE ID=" + QString::number(link(owners()[0]))).toByteArray();
        EXPECT_TRUE(isPng(stored));
        const QSize expected = file.endsWith(".gif") ? QSize(1, 1) : size;
        EXPECT_EQ(pictures::PictureCodec::decode(stored).size(), expected);
        EXPECT_EQ(frm().picBauteil->place().pictureSize(), expected);
    }
    EXPECT_EQ(count("foto"), 1);
    expectNoReport();
}

TEST_F(PictureTest, StatusBarTellsTheSizeAfterAClipboardPasteOnly)
{
    seed();
    QStatusBar* stBar = frm().stBar;
    stBar->showMessage("vorher");
    pasteFile(*frm().picBauteil, writePicture("a.png", QSize(20, 20), "png"));
    EXPECT_EQ(stBar->currentMessage(), "vorher");

    pasteClipboard(*frm().picBauteil, pattern(QSize(50, 40)));
    const int stored = value("SELECT LENGTH(Bild) FROM foto").toInt();
    ASSERT_GT(stored, 0);
    EXPECT_EQ(stBar->currentMessage(), "Bildgröse: " + QString::number(stored) + " Byte");
    expectNoReport();
}

TEST_F(PictureTest, NothingHappensWithoutAComponent)
{
    ASSERT_TRUE(frm().qBauteil.isEmpty());
    putOnClipboard(pattern(QSize(10, 10)));
    pictures::OwnerPicture& picture = *frm().picBauteil;
    for (QAction* command :
         {picture.mnEinfuegenFile, picture.mnEinfuegenClipbrd, picture.mnCopyClipbrd, picture.mnDelete}) {
        SCOPED_TRACE(command->objectName().toStdString());
        command->trigger();
        EXPECT_TRUE(dialogs().calls().empty()) << "no file dialog";
        EXPECT_EQ(count("foto"), 0);
    }
    expectNoReport();
}

TEST_F(PictureTest, CopyAndDeleteDoNothingWithoutAPicture)
{
    seed();
    QGuiApplication::clipboard()->setText("behalten");
    for (const Owner& owner : owners()) {
        SCOPED_TRACE(owner.kind);
        owner.picture.mnCopyClipbrd->trigger();
        owner.picture.mnDelete->trigger();
        EXPECT_EQ(QGuiApplication::clipboard()->text(), "behalten");
        EXPECT_EQ(owner.dataset.state(), db::DatasetState::Browse);
        EXPECT_TRUE(ownerValue(owner, "Foto_ID").isNull());
    }
    expectNoReport();
}

TEST_F(PictureTest, CopyPutsTheShownPictureOnTheClipboard)
{
    seed();
    const QImage picture = pattern(QSize(40, 30));
    for (const Owner& owner : owners()) {
        SCOPED_TRACE(owner.kind);
        pasteClipboard(owner.picture, picture);
        QGuiApplication::clipboard()->setText("ersetzt");
        owner.picture.mnCopyClipbrd->trigger();
        EXPECT_EQ(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), picture);
    }
    expectNoReport();
}

// Moving to another component or package shows its picture; a picture of another owner never stays.
TEST_F(PictureTest, PicturesFollowTheCurrentOwner)
{
    seed();
    for (const Owner& owner : owners()) {
        SCOPED_TRACE(owner.kind);
        pasteClipboard(owner.picture, pattern(QSize(33, 22)));
        ASSERT_TRUE(owner.dataset.locate("ID", owner.otherKey));
        EXPECT_TRUE(owner.picture.place().picture().isNull());
        EXPECT_FALSE(owner.picture.mnDelete->isEnabled());
        pasteClipboard(owner.picture, pattern(QSize(44, 11)));
        ASSERT_TRUE(owner.dataset.locate("ID", owner.key));
        EXPECT_EQ(owner.picture.place().pictureSize(), QSize(33, 22));
        ASSERT_TRUE(owner.dataset.locate("ID", owner.otherKey));
        EXPECT_EQ(owner.picture.place().pictureSize(), QSize(44, 11));
        EXPECT_TRUE(owner.picture.mnDelete->isEnabled());
    }
    EXPECT_EQ(count("foto"), 4);
    expectNoReport();
}
