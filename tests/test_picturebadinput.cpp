// Pictures that cannot be read or held: each is reported through the exception event, never a crash, and
// leaves at most the row created in the same command, without data.
#include "picture_fixture.h"

#include "editing/ComponentPage.h"
#include "pictures/PictureCodec.h"
#include "pictures/PictureError.h"
#include "ui/DBGrid.h"
#include "ui/Guard.h"

#include <QLineEdit>
#include <QTest>
#include <QtEndian>

namespace {

quint32 crc32(const QByteArray& bytes)
{
    quint32 crc = 0xffffffffu;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

QByteArray pngChunk(const QByteArray& type, const QByteArray& data)
{
    QByteArray chunk(4, '\0');
    qToBigEndian(quint32(data.size()), chunk.data());
    chunk += type + data + QByteArray(4, '\0');
    qToBigEndian(crc32(type + data), chunk.data() + chunk.size() - 4);
    return chunk;
}

// A PNG that announces 20000 x 20000 pixels of 24 bits, without the pixels.
QByteArray hugePngHeader()
{
    QByteArray header(13, '\0');
    qToBigEndian(quint32(20000), header.data());
    qToBigEndian(quint32(20000), header.data() + 4);
    header[8] = 8; // bits per channel
    header[9] = 2; // RGB
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + pngChunk("IDAT", {}) + pngChunk("IEND", {});
}

QByteArray encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, format).write(image);
    return bytes;
}

} // namespace

class PictureBadInputTest : public PictureTest
{
protected:
    // A new component, current, without a picture.
    void newComponent(const QString& name)
    {
        frm().qBauteil.append();
        frm().qBauteil.fieldByName("Bezeichnung").setAsString(name);
        frm().qBauteil.post();
    }
    // A paste that fails writes nothing: no picture row, no link; nothing is left in edit.
    void expectNothingWritten(int rowsBefore)
    {
        EXPECT_EQ(count("foto"), rowsBefore);
        EXPECT_TRUE(
            value("SELECT Foto_ID FROM bauteil WHERE ID=" + frm().qBauteil.fieldByName("ID").asString()).isNull());
        EXPECT_EQ(frm().qBauteil.fieldByName("Foto_ID").asInteger(), 0);
        EXPECT_FALSE(frm().qFoto.editing());
        EXPECT_FALSE(frm().qBauteil.editing());
        EXPECT_TRUE(frm().picBauteil->place().picture().isNull());
    }
    // Stored data that is no picture, linked from an owner: `ownerTable` as written in SQL.
    void storeGarbageFor(const char* ownerTable, int ownerKey)
    {
        checkDB().exec("INSERT INTO foto (Tabelle, BildTyp, Bild) VALUES ('x', 'PNG', :bild)",
                       {{"bild", QByteArray("garbage, not a PNG")}});
        checkDB().exec(QStringLiteral("UPDATE %1 SET Foto_ID = (SELECT MAX(ID) FROM foto) WHERE ID = %2")
                           .arg(QString::fromUtf8(ownerTable))
                           .arg(ownerKey));
    }
    void expectReport(const QString& message)
    {
        ASSERT_FALSE(errorLines().isEmpty());
        EXPECT_TRUE(errorLines().first().contains(message)) << errorLines().first().toStdString();
    }
};

TEST_F(PictureBadInputTest, UnreadableFilesAreReported)
{
    seed();
    const QByteArray png = encoded(pattern(QSize(200, 200)), "png");
    const struct
    {
        const char* name;
        QByteArray bytes;
        const char* message;
    } files[] = {
        {"truncated.png", png.left(png.size() / 2), "Unknown picture format"},
        {"photo.png", encoded(pattern(QSize(20, 20)), "jpeg"), "Unknown picture format"},
        {"empty.png", QByteArray(), "Unknown picture format"},
        {"text.bmp", "not a picture", "Unknown picture format"},
        {"notes.txt", "not a picture", "Unknown picture extension"},
        {"huge.png", hugePngHeader(), "allocation limit of 256 MB (QImageReader::setAllocationLimit)"},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        newComponent(QString::fromUtf8(f.name));
        const int reportsBefore = errorLines().size();
        const int rowsBefore = count("foto");
        pasteFile(*frm().picBauteil, writeFile(QString::fromUtf8(f.name), f.bytes));
        EXPECT_EQ(errorLines().size(), reportsBefore + 1);
        expectReport(QString::fromUtf8(f.message));
        expectNothingWritten(rowsBefore);
    }
}

TEST_F(PictureBadInputTest, ClipboardWithoutAReadablePicture)
{
    seed();
    QGuiApplication::clipboard()->setText("nur Text");
    frm().picBauteil->mnEinfuegenClipbrd->trigger();
    EXPECT_EQ(count("foto"), 0) << "text is no picture: nothing happens";
    EXPECT_TRUE(errorLines().isEmpty());

    auto* garbage = new QMimeData;
    garbage->setData("image/png", "\x89PNG but nothing after it");
    QGuiApplication::clipboard()->setMimeData(garbage);
    frm().picBauteil->mnEinfuegenClipbrd->trigger();
    expectReport("Unknown picture format");
    expectNothingWritten(0);
}

// Stored data that is no picture: the report names it and the place keeps what it showed.
TEST_F(PictureBadInputTest, GarbageInTheDatabaseIsReported)
{
    seed();
    pasteClipboard(*frm().picBauteil, pattern(QSize(30, 30)));
    checkDB().exec("INSERT INTO foto (ID, Tabelle, BildTyp, Bild) VALUES (500, 'bauteil', 'PNG', :bild)",
                   {{"bild", QByteArray("garbage, not a PNG")}});
    checkDB().exec("UPDATE bauteil SET Foto_ID = 500 WHERE ID = 2");
    reconnect();
    ASSERT_EQ(frm().qBauteil.fieldByName("ID").asInteger(), 1);
    ui::guard(frm().tabBauteil->grdBauteil, [this] { frm().qBauteil.locate("ID", 2); });
    expectReport("Unknown picture format");
    EXPECT_EQ(frm().picBauteil->place().pictureSize(), QSize(30, 30));
}

// A damaged picture of the first component, of the first package, or of the package of the first component's
// first stock entry is a picture error: the start goes on with the connection it made.
TEST_F(PictureBadInputTest, DamagedPictureAtTheStartIsAPictureError)
{
    seed();
    const struct
    {
        const char* table;
        int key;
    } owners[] = {{"bauteil", 1}, {"`case`", 11}, {"`case`", 10}};
    for (const auto& owner : owners) {
        SCOPED_TRACE(testing::Message() << owner.table << " " << owner.key);
        checkDB().exec("UPDATE bauteil SET Foto_ID = NULL");
        checkDB().exec("UPDATE `case` SET Foto_ID = NULL");
        storeGarbageFor(owner.table, owner.key);
        restartWindow();
        ASSERT_TRUE(frm().DB.connected());
        EXPECT_TRUE(frm().qBestell.active()) << "the start opened every dataset";
        EXPECT_FALSE(frm().PendingErrors.contains("Cannot open Database!")) << frm().PendingErrors.toStdString();
        expectReport("Unknown picture format");
        EXPECT_EQ(frm().qBauteil.fieldByName("ID").asInteger(), 1);
        EXPECT_TRUE(uErrMessages::ErrMsg->traceNames().isEmpty());
    }
}

// Typing in the quick search lands on a component whose picture, or whose first stock entry's package picture,
// cannot be decoded: reported as a click on the grid reports it, and the page follows.
TEST_F(PictureBadInputTest, QuickSearchReportsAnUndecodablePicture)
{
    seed();
    checkDB().exec("INSERT INTO bauteil (ID, Bezeichnung) VALUES (3, 'Zener')");
    checkDB().exec("INSERT INTO bauteillager (ID, Bauteil_ID, Case_ID, SMD, Menge) VALUES (102, 3, 11, 0, 1)");
    storeGarbageFor("bauteil", 2);
    storeGarbageFor("`case`", 11);
    reconnect();
    QLineEdit* field = frm().tabBauteil->edSchnellsuche;
    for (const char* typed : {"Wi", "Ze"}) {
        SCOPED_TRACE(typed);
        field->clear();
        const int reportsBefore = errorLines().size();
        QTest::keyClicks(field, QString::fromUtf8(typed));
        EXPECT_TRUE(frm().qBauteil.fieldByName("Bezeichnung").asString().startsWith(QString::fromUtf8(typed)));
        EXPECT_EQ(frm().qBauteil.disableCount(), 0);
        EXPECT_GT(errorLines().size(), reportsBefore);
        expectReport("Unknown picture format");
    }
}

TEST(PictureCodec, RefusesWhatItCannotHold)
{
    try {
        pictures::PictureCodec::decode(hugePngHeader());
        FAIL() << "no error";
    } catch (const pictures::PictureError& error) {
        EXPECT_STREQ(error.what(), "Picture too large: 20000 x 20000 pixels need 1526 MB, above the allocation limit "
                                   "of 256 MB (QImageReader::setAllocationLimit)");
    }
    EXPECT_THROW(pictures::PictureCodec::decode(QByteArray()), pictures::PictureError);
}
