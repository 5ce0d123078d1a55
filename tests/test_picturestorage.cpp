// Storing, copying and deleting the pictures of components and packages through their menus.
#include "picture_fixture.h"
#include "support/MariaDbServer.h"

#include "core/uErrMessages.h"
#include "db/DataSource.h"
#include "editing/ComponentPage.h"
#include "pictures/PictureCodec.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QStatusBar>
#include <set>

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

// A new or copied component shares the key 0 with the empty stock list of a component without stock entries,
// so its page may still hold that component's picture row: a paste never writes into it.
TEST_P(PictureTestOnBoth, PasteOnANewOrCopiedComponentGetsItsOwnRow)
{
    seed();
    frm().pgMain->setCurrentWidget(frm().tabBauteil);
    const Owner widerstand{"component", *frm().picBauteil, frm().qBauteil, "bauteil", "bauteil", 2, 1};
    ASSERT_TRUE(frm().qBauteil.locate("ID", 2));
    pasteClipboard(*frm().picBauteil, pattern(QSize(30, 20)));
    const int widerstandFoto = link(widerstand);
    ASSERT_GT(widerstandFoto, 0);
    const QString widerstandRow = " FROM foto WHERE ID=" + QString::number(widerstandFoto);
    const QByteArray widerstandPicture = value("SELECT Bild" + widerstandRow).toByteArray();
    for (const char* button : {"spBNew", "spBCopy"}) {
        SCOPED_TRACE(button);
        ASSERT_TRUE(frm().qBauteil.locate("ID", 2));
        frm().findChild<QAbstractButton*>(QString::fromUtf8(button))->click();
        ASSERT_EQ(frm().qBauteil.state(), db::DatasetState::Insert);
        frm().qBauteil.fieldByName("Bezeichnung").setAsString(QStringLiteral("Neu aus ") + QString::fromUtf8(button));
        const QImage picture = pattern(QSize(44, 11));
        pasteClipboard(*frm().picBauteil, picture);

        const int key = frm().qBauteil.fieldByName("ID").asInteger();
        const int fotoId = frm().qBauteil.fieldByName("Foto_ID").asInteger();
        EXPECT_NE(key, 2);
        EXPECT_GT(fotoId, widerstandFoto);
        EXPECT_EQ(value("SELECT Foto_ID FROM bauteil WHERE ID=" + QString::number(key)).toInt(), fotoId);
        const QString row = " FROM foto WHERE ID=" + QString::number(fotoId);
        EXPECT_EQ(value("SELECT Tabelle" + row).toString(), "bauteil");
        EXPECT_EQ(pictures::PictureCodec::decode(value("SELECT Bild" + row).toByteArray())
                      .convertToFormat(QImage::Format_RGB32),
                  picture);
        EXPECT_EQ(link(widerstand), widerstandFoto);
        EXPECT_EQ(value("SELECT Bild" + widerstandRow).toByteArray(), widerstandPicture);
    }
    EXPECT_EQ(count("foto"), 3);
    expectNoReport();
}

// The database takes the picture or nothing: a PNG larger than the server takes in one statement is refused
// before anything is sent, the connection stays, and the limit is asked anew on a new link. The limit is the
// server's global setting, so these tests have a server of their own.
class PictureOnMariaDb : public testsupport::OnOwnServer<PictureTest>
{
protected:
    Engine engine() const override { return Engine::Mysql; }
    // A new link of the window takes the server's new global value.
    void setServerPacket(qint64 bytes)
    {
        checkDB().exec("SET GLOBAL max_allowed_packet = " + QString::number(bytes));
        reconnect();
    }
};

TEST_F(PictureOnMariaDb, APictureLargerThanTheServerTakesIsRefusedBeforeAnythingIsWritten)
{
    seed();
    setServerPacket(1024 * 1024);
    const QImage big = noise(QSize(800, 600)); // about 1.4 MB as PNG
    for (const Owner& owner : owners()) {
        SCOPED_TRACE(owner.kind);
        pasteClipboard(owner.picture, big);
        ASSERT_FALSE(errorLines().isEmpty());
        EXPECT_TRUE(errorLines().first().contains("max_allowed_packet") && errorLines().first().contains("1048576"))
            << errorLines().first().toStdString();
        EXPECT_EQ(count("foto"), 0);
        EXPECT_TRUE(ownerValue(owner, "Foto_ID").isNull());
        EXPECT_EQ(owner.dataset.state(), db::DatasetState::Browse);
        EXPECT_TRUE(owner.picture.place().picture().isNull());
        EXPECT_FALSE(frm().DB.linkLost());
    }

    // A picture that fits goes in on the same link; a larger limit holds from the next link on.
    pasteClipboard(*frm().picBauteil, pattern(QSize(40, 30)));
    EXPECT_EQ(count("foto"), 1);
    setServerPacket(16 * 1024 * 1024);
    pasteClipboard(*frm().picBauteil, big);
    const QByteArray stored =
        value("SELECT Bild FROM foto WHERE ID=" + QString::number(link(owners()[0]))).toByteArray();
    EXPECT_GT(stored.size(), 1024 * 1024);
    EXPECT_EQ(pictures::PictureCodec::decode(stored).convertToFormat(QImage::Format_RGB32), big);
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
    } cases[] = {
        {"photo.jpeg", "jpeg", "jpeg", "JPEG"},
        {"photo.Png", "png", "Png", "PNG"},
        {"photo.tIf", "tif", "tIf", "TIF"},
        {"", "", "BMP", "PNG"},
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
        EXPECT_TRUE(isPng(value("SELECT Bild FROM foto WHERE ID=" + QString::number(fotoId)).toByteArray()));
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

// A paste decodes its picture once: the display neither decodes the stored PNG again nor the picture it
// replaces. Its work, from the first change of the picture row to the last, runs under the wait cursor.
TEST_F(PictureTest, APasteDecodesOnceUnderTheWaitCursor)
{
    seed();
    pictures::OwnerPicture& picture = *frm().picBauteil;
    std::set<qint64> shownDuringPaste;
    qint64 shownBefore = 0;
    int changesWithoutWaitCursor = 0;
    const auto look = [&] {
        const QPixmap shown = picture.place().picture();
        if (!shown.isNull() && shown.cacheKey() != shownBefore)
            shownDuringPaste.insert(shown.cacheKey());
    };
    const int listener = frm().dsFoto.subscribe(nullptr, [&](const db::DataEvent&) {
        look();
        const QCursor* cursor = QApplication::overrideCursor();
        if (!cursor || cursor->shape() != Qt::WaitCursor)
            ++changesWithoutWaitCursor;
    });
    const QString file = writePicture(QStringLiteral("a.png"), QSize(60, 40), "png");
    for (int paste = 1; paste <= 3; ++paste) {
        SCOPED_TRACE(paste);
        shownBefore = picture.place().picture().cacheKey();
        shownDuringPaste.clear();
        if (paste == 2)
            pasteFile(picture, file);
        else
            pasteClipboard(picture, pattern(QSize(50 + paste, 30)));
        look();
        EXPECT_EQ(shownDuringPaste.size(), 1u) << "pictures decoded and shown";
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
    frm().dsFoto.unsubscribe(listener);
    EXPECT_EQ(changesWithoutWaitCursor, 0);
    EXPECT_EQ(picture.place().pictureSize(), QSize(53, 30));
    expectNoReport();
}

// A photo is stored upright: the orientation its camera wrote (EXIF) turns the pixels, from a file and from the
// clipboard.
TEST_F(PictureTest, APhotoIsStoredUpright)
{
    seed();
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setTransformation(QImageIOHandler::TransformationRotate90);
    ASSERT_TRUE(writer.write(pattern(QSize(40, 20))));
    const auto stored = [this] {
        return pictures::PictureCodec::decode(
            value("SELECT Bild FROM foto WHERE ID=" + QString::number(link(owners()[0]))).toByteArray());
    };
    pasteFile(*frm().picBauteil, writeFile(QStringLiteral("portrait.jpg"), jpeg));
    EXPECT_EQ(stored().size(), QSize(20, 40));

    auto* photo = new QMimeData;
    photo->setData("image/jpeg", jpeg);
    QGuiApplication::clipboard()->setMimeData(photo);
    frm().picBauteil->mnEinfuegenClipbrd->trigger();
    EXPECT_EQ(stored().size(), QSize(20, 40));
    EXPECT_EQ(frm().picBauteil->place().pictureSize(), QSize(20, 40));
    expectNoReport();
}
