// Pictures that cannot be read or held: each is reported through the exception event, never a crash, and
// leaves at most the row created in the same command, without data.
#include "picture_fixture.h"

#include "editing/ComponentPage.h"
#include "pictures/PictureCodec.h"
#include "pictures/PictureError.h"
#include "ui/DBGrid.h"
#include "ui/Guard.h"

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
    // The command created the row and linked it, but stored nothing; nothing is left in edit.
    void expectEmptyRowLinked(const QString& placeholder)
    {
        const int fotoId = frm().qBauteil.fieldByName("Foto_ID").asInteger();
        ASSERT_GT(fotoId, 0);
        const QString row = QStringLiteral(" FROM foto WHERE ID=") + QString::number(fotoId);
        EXPECT_TRUE(value("SELECT Bild" + row).isNull());
        EXPECT_EQ(value("SELECT BildTyp" + row).toString(), placeholder);
        EXPECT_EQ(value("SELECT Foto_ID FROM bauteil WHERE ID=" + frm().qBauteil.fieldByName("ID").asString()).toInt(),
                  fotoId);
        EXPECT_FALSE(frm().qFoto.editing());
        EXPECT_FALSE(frm().qBauteil.editing());
        EXPECT_TRUE(frm().picBauteil->place().picture().isNull());
    }
    void expectReport(const QString& message)
    {
        ASSERT_FALSE(reports().isEmpty());
        EXPECT_TRUE(reports().first().contains(message)) << reports().first().toStdString();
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
        const char* placeholder;
        const char* message;
    } files[] = {
        {"truncated.png", png.left(png.size() / 2), "png", "Unknown picture format"},
        {"photo.png", encoded(pattern(QSize(20, 20)), "jpeg"), "png", "Unknown picture format"},
        {"empty.png", QByteArray(), "png", "Unknown picture format"},
        {"text.bmp", "not a picture", "bmp", "Unknown picture format"},
        {"notes.txt", "not a picture", "txt", "Unknown picture extension"},
        {"huge.png", hugePngHeader(), "png", "allocation limit of 256 MB (QImageReader::setAllocationLimit)"},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        newComponent(QString::fromUtf8(f.name));
        const int reportsBefore = reports().size();
        pasteFile(*frm().picBauteil, writeFile(QString::fromUtf8(f.name), f.bytes));
        EXPECT_EQ(reports().size(), reportsBefore + 1);
        expectReport(QString::fromUtf8(f.message));
        expectEmptyRowLinked(QString::fromUtf8(f.placeholder));
    }
}

TEST_F(PictureBadInputTest, ClipboardWithoutAReadablePicture)
{
    seed();
    QGuiApplication::clipboard()->setText("nur Text");
    frm().picBauteil->mnEinfuegenClipbrd->trigger();
    EXPECT_EQ(count("foto"), 0) << "text is no picture: nothing happens";
    EXPECT_TRUE(reports().isEmpty());

    auto* garbage = new QMimeData;
    garbage->setData("image/png", "\x89PNG but nothing after it");
    QGuiApplication::clipboard()->setMimeData(garbage);
    frm().picBauteil->mnEinfuegenClipbrd->trigger();
    expectReport("Unknown picture format");
    expectEmptyRowLinked("BMP");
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
