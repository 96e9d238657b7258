#pragma once

// Makes the toolkit's own classes known to window definitions by class name:
// forms, panels, labels, buttons, radio controls, text boxes, pictures, menus.
void RegisterToolkitClasses();
