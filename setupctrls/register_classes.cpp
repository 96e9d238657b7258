/*
 * Registers each setup control class with window definitions, one Register call per class, so that
 * definitions can name any of them.
 */
#include "setupctrls/register_classes.h"

#include "setupctrls/board_highlight.h"
#include "setupctrls/board_image.h"
#include "setupctrls/radio_panel.h"
#include "setupctrls/setup_supporter.h"
#include "setupctrls/three_jumper.h"

void RegisterSetupControls() {
    TBoardImage::Register();
    TBoardHighlight::Register();
    TRadioPanel::Register();
    TThreeJumper::Register();
    TSetupSupporter::Register();
}
