/*
 * Sets the section's title and flag colour from a type-erased entry block, using a fixed text when
 * the block is missing, null or has an empty title.
 */
#include "app/Home/ZOPHomeToHomeSectionView.h"

#include <memory>

#include "app/Foundation/ZOPTexts.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Model/ZOPEntryTohomes.h"

void ZOPHomeToHomeSectionView::setData(const std::any& data) {
    ZOPHomeSectionView::setData(data);
    const auto* block = std::any_cast<std::shared_ptr<ZOPEntryTohomes>>(&data);
    const bool titled = block && *block && !(*block)->title.empty();
    titleL().setText(titled ? (*block)->title : texts::serviceToHome);
    flagV().setBackgroundColor(theme::serviceBlue());
}
