/*
 * Registers the note's text and type under their member names.
 */
#include "toolkit/qnt_note.h"

namespace glz {

GLZ_REGISTER(QNT_Note, Component) {
  t.field("_Text", &QNT_Note::_Text);
  t.field("_Type", &QNT_Note::_Type);
}

}  // namespace glz
