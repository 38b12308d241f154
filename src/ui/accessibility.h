#pragma once

// Tells screen readers what the window's own controls are: the main window is a window, the
// web addresses and the pictures that open them are links with a press action, the rules are
// separators and the page panels are panes. Safe to call more than once.
void installAccessibility();
