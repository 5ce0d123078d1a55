#pragma once

#include <QByteArray>
#include <QString>

namespace db {
class Dataset;
}

namespace pictures {

// The `foto` row of one owner (a component or a package) and the owner's link `Foto_ID` to it. Works on the
// row the picture dataset holds; re-querying it when another owner becomes current is the owner page's work.
class PictureRecord
{
public:
    // tag: the owner's table as written into `Tabelle` ("bauteil", "case").
    PictureRecord(db::Dataset& owner, db::Dataset& picture, QString tag);

    db::Dataset& owner() const { return FOwner; }
    db::Dataset& picture() const { return FPicture; }

    bool ownerHasRecord() const;
    bool pictureHasRow() const;
    int ownerLink() const; // the owner's `Foto_ID`, 0 when null

    // First paste for an owner: a row tagged with the owner's table and a placeholder type, posted, and
    // linked from the owner, which is posted too. Nothing when the picture dataset holds the owner's row;
    // a row of another owner is never reused.
    void createRowIfNone(const QString& placeholderType);
    // Stores PNG data, its type and the owner's current name in the row, and posts it.
    void store(const QByteArray& png, const QString& type);
    // Deletes the row when it is the one loaded, clears the owner's link and posts the owner.
    void remove();

private:
    // The picture dataset holds the owner's row: its `ID` is the owner's `Foto_ID`.
    bool holdsOwnersRow() const;
    void queryOwnersRow();
    void linkOwner(const QVariant& pictureKey);

    db::Dataset& FOwner;
    db::Dataset& FPicture;
    QString FTag;
};

} // namespace pictures
