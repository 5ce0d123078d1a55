#pragma once

#include <QString>
#include <QStringList>

namespace db {
class Dataset;
}

namespace desktop {

// The datasheet of a component and the web site of a supplier, opened with the desktop's programs.
class DocumentLinks
{
public:
    DocumentLinks(db::Dataset& qBauteil, db::Dataset& qAdr) : FqBauteil(qBauteil), FqAdr(qAdr) {}

    // "...": chooses an existing file as the component's `Handbuch`; the record stays in edit for the record
    // buttons.
    void spHandbuchClick();
    // ">>": an existing file with the program for its extension (a relative name is looked for in the working
    // folder, DefHanbuchDir and the SQLite database's folder), a web address with the program for its scheme,
    // and for a file that is not there "Datei nicht gefunden: ..."; a file whose type has no program says so.
    void spHandbuchExecClick();
    // ">>" of the address: its `Internet` text with the program for web addresses.
    void spInternetClick();

    // The address to open for an `Internet` text: as it is when it starts with "http://" or "https://" (any
    // case), else with "http://" in front.
    static QString webAddress(const QString& internet);
    // The folder part of a path: up to and including its last "/", "\" or drive colon; empty when none.
    static QString folderPart(const QString& path);
    // A text without a scheme that names a web site ("www.ti.com", "ti.com/lit/ds/ne555.pdf"), not a file.
    static bool isWebAddressWithoutScheme(const QString& target);

private:
    void refuseLongerThanTheField(const QString& path) const;
    QStringList datasheetFolders() const;
    QString existingDatasheet(const QString& target) const; // empty when no such file
    QString searchedFolders(const QString& target) const;   // for the message about a missing file

    db::Dataset& FqBauteil;
    db::Dataset& FqAdr;
};

} // namespace desktop
