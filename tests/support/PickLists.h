#pragma once

namespace ui {
class IntComboBox;
}

namespace testsupport {

// Opens a shown drop-down list and clicks the item `index` in it, as the user chooses.
void choose(ui::IntComboBox* combo, int index);
// Opens a drop-down list and closes it again without a choice.
void openAndClose(ui::IntComboBox* combo);

} // namespace testsupport
