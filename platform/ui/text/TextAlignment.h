#pragma once

namespace ui {

enum class TextAlignment { Left, Center, Right, Justified, Natural };

// How text that does not fit is broken and cut.
enum class LineBreakMode { WordWrap, CharWrap, Clip, TruncateHead, TruncateTail, TruncateMiddle };

}  // namespace ui
