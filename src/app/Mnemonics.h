#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

class QTabWidget;

// Alt+letter for every tab: each caption gets the first of its letters that no earlier tab took, so "Bauteil" is
// Alt+B and "Bestellung" Alt+E. The tabs of one window share the letters (a sub-page's tab too), so no key is
// ambiguous; a caption that has a mnemonic already keeps it.
QStringList withMnemonics(const QStringList& captions, QSet<QChar>& taken);
// In this order; `taken` holds the letters of the menu bar, which the tabs leave to it.
void giveMnemonics(const QList<QTabWidget*>& tabWidgets, QSet<QChar> taken = {});
QChar mnemonicOf(const QString& caption); // lower case; null without one
