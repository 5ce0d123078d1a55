/*
 * Works a combo box through its own popup and runs the pending events before returning, so what
 * the choice queued has been delivered.
 */
#include "support/PickLists.h"

#include "ui/IntComboBox.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace testsupport {

void choose(ui::IntComboBox* combo, int index)
{
    combo->showPopup();
    QAbstractItemView* list = combo->view();
    ASSERT_TRUE(list->isVisible());
    // Item rectangles are in viewport coordinates, so the click goes there.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(index, 0)).center());
    QCoreApplication::processEvents();
    EXPECT_FALSE(list->isVisible());
}

void openAndClose(ui::IntComboBox* combo)
{
    combo->showPopup();
    combo->hidePopup();
    QCoreApplication::processEvents();
}

} // namespace testsupport
