#pragma once

class QWidget;

// TEILVORRAT_SCREENSHOT=<file>: save a picture of the window a few seconds after start, then close it; with
// TEILVORRAT_SCREENSHOT_PAGE=<tab page name> (tabKiste, tabBLager, ...) of that page, its trees unfolded, and
// with TEILVORRAT_SCREENSHOT_TYPE=<line edit name>=<text> after typing that text (also <combo box name>=<entry>,
// several separated by ";", in the window that an action opened too); with
// TEILVORRAT_SCREENSHOT_KEY=<shortcut> (F1) of the window that shortcut opens (the user's guide), with
// TEILVORRAT_SCREENSHOT_ACTION=<action name> (mnDatenbank) of the window that menu entry opens, and with
// TEILVORRAT_SCREENSHOT_THEN_CLICK=<button name> (btnVorlagen) of the window that button of it opens, with
// TEILVORRAT_SCREENSHOT_SCAN=<text> (escapes as \x1d) of the window that scan opens; with
// TEILVORRAT_SCREENSHOT_FILE=<file> every file dialog answers that file (mnImport: the import dialog of that file)
// and every message box OK, its text on the error output. Takes the README's
// screenshot and the user's guide's (scripts/screenshots.sh). Does nothing without TEILVORRAT_SCREENSHOT.
void scheduleScreenshot(QWidget& window);
