/*
 * Declares one compile-time Latin-1 string constant per menu item, grouped by menu. Each value is
 * its constant's name without the leading k, in the case the value shows.
 */
#pragma once

// The names of the menu items: the key by which commands are routed and items
// are found. Code names an item through these constants only, so a misspelt
// name is a compile error instead of a command that silently never runs.

#include <QLatin1StringView>

namespace ombrelis::commands::item {

// Top-level menus.
inline constexpr QLatin1StringView kFileMenu{"FileMenu"};
// QLatin1StringView holds the text without allocating. A QString is made from it only where one is
// asked for, for example when a name is passed to CommandRouter.
inline constexpr QLatin1StringView kEditMenu{"EditMenu"};
inline constexpr QLatin1StringView kOptionsMenu{"OptionsMenu"};
inline constexpr QLatin1StringView kWindowMenu{"WindowMenu"};
inline constexpr QLatin1StringView kHelpMenu{"HelpMenu"};

// File menu.
inline constexpr QLatin1StringView kFileOpenText{"FileOpenText"};
// Separators have names too, so they can be found by name like other items. Their numbers do not
// follow menu order: UntitledSeparator1 and UntitledSeparator6 are in the Edit group, and
// UntitledSeparator7 is under Window.
inline constexpr QLatin1StringView kUntitledSeparator0{"UntitledSeparator0"};
inline constexpr QLatin1StringView kFileSaveMsg{"FileSaveMsg"};
inline constexpr QLatin1StringView kUntitledSeparator{"UntitledSeparator"};
inline constexpr QLatin1StringView kFileQuit{"FileQuit"};
// This value begins with a lowercase m. CommandRouter::Find compares names with QString ==, which
// is case-sensitive, so the case must match exactly.
inline constexpr QLatin1StringView kMnuAbout{"mnuAbout"};
inline constexpr QLatin1StringView kUntitledSeparator2{"UntitledSeparator2"};
inline constexpr QLatin1StringView kMnuDonate{"mnuDonate"};
inline constexpr QLatin1StringView kUntitledSeparator3{"UntitledSeparator3"};
inline constexpr QLatin1StringView kMnuCheckUpdate{"mnuCheckUpdate"};

// Edit menu.
inline constexpr QLatin1StringView kEditUndo{"EditUndo"};
inline constexpr QLatin1StringView kEditRedo{"EditRedo"};
inline constexpr QLatin1StringView kEditSeparator1{"EditSeparator1"};
inline constexpr QLatin1StringView kEditCut{"EditCut"};
inline constexpr QLatin1StringView kEditCopy{"EditCopy"};
inline constexpr QLatin1StringView kEditPaste{"EditPaste"};
inline constexpr QLatin1StringView kEditClear{"EditClear"};
inline constexpr QLatin1StringView kEditSeparator2{"EditSeparator2"};
inline constexpr QLatin1StringView kEditSelectAll{"EditSelectAll"};
inline constexpr QLatin1StringView kUntitledSeparator1{"UntitledSeparator1"};
inline constexpr QLatin1StringView kEditAllowModif{"EditAllowModif"};
inline constexpr QLatin1StringView kUntitledSeparator6{"UntitledSeparator6"};
inline constexpr QLatin1StringView kEditCopySecret{"EditCopySecret"};
inline constexpr QLatin1StringView kEditPasteSecret{"EditPasteSecret"};

// Options menu.
inline constexpr QLatin1StringView kOptionsGenerateText{"OptionsGenerateText"};
inline constexpr QLatin1StringView kUntitledSeparator4{"UntitledSeparator4"};
inline constexpr QLatin1StringView kMenuItemSpyMode{"MenuItemSpyMode"};
inline constexpr QLatin1StringView kMenuItemPassphrase{"MenuItemPassphrase"};
inline constexpr QLatin1StringView kMenuItemVocalMsg{"MenuItemVocalMsg"};
inline constexpr QLatin1StringView kMenuItemSelectVoice{"MenuItemSelectVoice"};
// The two submenu items and the voice items under them are all kept in the Options group, each by
// its own name.
inline constexpr QLatin1StringView kSubMenuItemManVoice{"SubMenuItemManVoice"};
inline constexpr QLatin1StringView kMnuHommeEddy{"mnuHommeEddy"};
inline constexpr QLatin1StringView kMnuHommeRocko{"mnuHommeRocko"};
inline constexpr QLatin1StringView kMnuHommeThomas{"mnuHommeThomas"};
inline constexpr QLatin1StringView kSubMenuItemFemaleVoice{"SubMenuItemFemaleVoice"};
inline constexpr QLatin1StringView kMnuFemmeFlo{"mnuFemmeFlo"};
inline constexpr QLatin1StringView kMnuFemmeSandy{"mnuFemmeSandy"};
inline constexpr QLatin1StringView kMnuFemmeShelley{"mnuFemmeShelley"};
inline constexpr QLatin1StringView kUntitledSeparator5{"UntitledSeparator5"};
inline constexpr QLatin1StringView kFileCleaner{"FileCleaner"};
inline constexpr QLatin1StringView kFileShredder{"FileShredder"};
inline constexpr QLatin1StringView kOptionsInspectInvisible{"OptionsInspectInvisible"};

// Window menu.
inline constexpr QLatin1StringView kMenuItemCenter{"MenuItemCenter"};
inline constexpr QLatin1StringView kUntitledSeparator7{"UntitledSeparator7"};
inline constexpr QLatin1StringView kMinimizeWIndowItem{"MinimizeWIndowItem"};
inline constexpr QLatin1StringView kMaximizeWIndowItem{"MaximizeWIndowItem"};

// Help menu.
inline constexpr QLatin1StringView kHelpUserGuide{"HelpUserGuide"};

} // namespace ombrelis::commands::item
