#pragma once

#include <QString>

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
    // ">>": an existing file with the program for its extension, anything else (a web address, a missing
    // file) with the browser.
    void spHandbuchExecClick();
    // ">>" of the address: its `Internet` text in the browser.
    void spInternetClick();

    // The address to open for an `Internet` text: as it is when it starts with "http://" or "https://" (any
    // case), else with "http://" in front.
    static QString webAddress(const QString& internet);
    // The folder part of a path: up to and including its last "/", "\" or drive colon; empty when none.
    static QString folderPart(const QString& path);

private:
    void refuseLongerThanTheField(const QString& path) const;

    db::Dataset& FqBauteil;
    db::Dataset& FqAdr;
};

} // namespace desktop
