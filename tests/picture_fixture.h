#pragma once
// The main window with components, packages and stock entries to hang pictures on, and picture files of
// every kind in a temporary folder.

#include "core/uErrMessages.h"
#include "db/Dataset.h"
#include "pictures/OwnerPicture.h"
#include "support/MainWindowFixture.h"

#include <QAction>
#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QMimeData>
#include <QTemporaryDir>

class PictureTest : public testsupport::MainWindowFixture
{
protected:
    // Components 1 "Diode" and 2 "Widerstand"; packages 10 "SO8" and 11 "DIP8"; stock entries of component 1:
    // 100 in package 10, 101 without a package.
    void seed()
    {
        for (const char* sql : {
                 "INSERT INTO `case` (ID, Bezeichnung, SMD) VALUES (10, 'SO8', 1), (11, 'DIP8', 0)",
                 "INSERT INTO bauteil (ID, Bezeichnung) VALUES (1, 'Diode'), (2, 'Widerstand')",
                 "INSERT INTO bauteillager (ID, Bauteil_ID, Case_ID, SMD, Menge) VALUES (100, 1, 10, 1, 5), "
                 "(101, 1, NULL, 0, 7)",
             })
            checkDB().exec(QString::fromUtf8(sql));
        reconnect();
    }

    // The two owner kinds, as a table of cases.
    struct Owner
    {
        const char* kind;
        pictures::OwnerPicture& picture;
        db::Dataset& dataset;
        const char* table; // as written in SQL
        const char* tag;   // `Tabelle`
        int key;           // current after the start (first by name)
        int otherKey;
    };
    std::vector<Owner> owners()
    {
        return {{"component", *frm().picBauteil, frm().qBauteil, "bauteil", "bauteil", 1, 2},
                {"package", *frm().picCase, frm().qCase, "`case`", "case", 11, 10}};
    }

    void pasteFile(pictures::OwnerPicture& picture, const QString& fileName)
    {
        dialogs().answerPicture(fileName);
        picture.mnEinfuegenFile->trigger();
    }
    static void putOnClipboard(const QImage& image) { QGuiApplication::clipboard()->setImage(image); }
    void pasteClipboard(pictures::OwnerPicture& picture, const QImage& image)
    {
        putOnClipboard(image);
        picture.mnEinfuegenClipbrd->trigger();
    }

    QVariant value(const QString& sql)
    {
        db::Dataset query(checkDB(), QStringLiteral("qCheck"), true);
        query.setSql(sql);
        query.open();
        return query.isEmpty() ? QVariant() : query.field(0).value();
    }
    int count(const QString& sql) { return value(QStringLiteral("SELECT COUNT(*) FROM ") + sql).toInt(); }
    // A column of the owner's current record, as stored.
    QVariant ownerValue(const Owner& owner, const QString& column)
    {
        return value(
            QStringLiteral("SELECT %1 FROM %2 WHERE ID=%3").arg(column, QString::fromUtf8(owner.table)).arg(owner.key));
    }
    int link(const Owner& owner) { return ownerValue(owner, QStringLiteral("Foto_ID")).toInt(); }

    // A picture with a pattern, so that sizes and pixels can be told apart.
    static QImage pattern(const QSize& size, QImage::Format format = QImage::Format_RGB32)
    {
        QImage image(size, format);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                image.setPixel(x, y, qRgb((x * 7) % 256, (y * 5) % 256, ((x + y) * 3) % 256));
        return image;
    }
    // Writes a file in the temporary folder and returns its path.
    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = FFiles.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write(bytes);
        return path;
    }
    QString writePicture(const QString& name, const QSize& size, const char* format)
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, format);
        EXPECT_TRUE(writer.write(pattern(size))) << format << ": " << writer.errorString().toStdString();
        return writeFile(name, bytes);
    }

    static bool isPng(const QByteArray& bytes) { return bytes.startsWith("\x89PNG\r\n\x1a\n"); }

    QTemporaryDir FFiles;
};

// The same tests on SQLite and on MariaDB.
class PictureTestOnBoth : public PictureTest, public ::testing::WithParamInterface<testsupport::Engine>
{
protected:
    testsupport::Engine engine() const override { return GetParam(); }
};
