#pragma once
#include "text/text.h"
// A text that counts: its "%n" takes the number, in the singular or the
// plural of the language. lupdate reads the mark as QT_TRANSLATE_N_NOOP
// (-tr-function-alias QT_TRANSLATE_N_NOOP+=VEK_TR_N), so the translation
// files keep its forms; the layer above asks for them with the number.
#define VEK_TR_N(context, text) (::vek::Text{context, text})
