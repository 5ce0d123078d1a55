#pragma once

#include <QString>

namespace ui {

// Where a file dialog opens. Each kind of dialog (known by its caption) remembers the folder of the last file
// chosen in it. A folder proposed by the caller counts only when it exists on this system and is not the
// program's cache (a configured "H:\Teilvorrat" does not, nor the folder the program was started in); then the
// user's documents folder.
class StartFolders
{
public:
    // For an open dialog: the proposed folder, else the kind's last folder, else the documents folder.
    static QString forOpening(const QString& kind, const QString& proposed);
    // For a save dialog: the kind's last folder, else the proposed one, else the documents folder.
    static QString forSaving(const QString& kind, const QString& proposed);
    static void remember(const QString& kind, const QString& chosenFile);
    static QString documents(); // the user's documents folder, or the home folder where there is none
    static void forgetAll();    // a new start, for tests

    static bool usable(const QString& folder);
};

} // namespace ui
