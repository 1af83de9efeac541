#pragma once
// Numbers and sizes of the program's pictures, shared by the drawing program that makes them
// at build time (res/art) and the widgets that show them (ui/). Plain C++, no Qt.

namespace nebulo::pictures {

// The main window's skin: exactly the expanded client area.
inline constexpr int kSkin = 156;
inline constexpr int kSkinWidth_px = 227;
inline constexpr int kSkinHeight_px = 328;

// Button faces: a pill on the plate colour; the button windows show them at their origin.
inline constexpr int kFaceWidth_px = 85;
inline constexpr int kFaceHeight_px = 22;

// The four faces of one look of a button, with the label they carry.
struct FaceSet {
    const char* label;
    int normal;
    int highlighted;
    int pressed;
    int disabled;
};

inline constexpr FaceSet kAutoPlayFaces{"AUTOPLAY", 150, 151, 152, 164};
inline constexpr FaceSet kStopFaces{"STOP", 153, 154, 155, 159};
inline constexpr FaceSet kShowHintFaces{"SHOW HINT", 147, 148, 149, 163};
inline constexpr FaceSet kPlayHintFaces{"PLAY HINT", 144, 145, 146, 162};
inline constexpr FaceSet kCollapseFaces{"COLLAPSE", 138, 139, 140, 160};
inline constexpr FaceSet kExpandFaces{"EXPAND", 141, 142, 143, 161};
inline constexpr FaceSet kAllFaceSets[] = {kAutoPlayFaces, kStopFaces,     kShowHintFaces,
                                           kPlayHintFaces, kCollapseFaces, kExpandFaces};

// The display panel's pictures; pure white is their transparent colour.
inline constexpr int kMarker = 158;  // 23 x 23 red gem pointing down
inline constexpr int kGoldFist = 183;  // 56 x 73
inline constexpr int kGoldBetOne = 184;  // 67 x 19
inline constexpr int kGoldBetMax = 185;
inline constexpr int kGreyFist = 186;
inline constexpr int kGreyBetMax = 187;
inline constexpr int kGreyBetOne = 188;

// Icons with transparent backgrounds. The program icon comes in several sizes.
inline constexpr int kProgramIcon = 128;
inline constexpr int kProgramIconSizes_px[] = {16, 24, 32, 48, 64};
inline constexpr int kPlayIcon = 133;  // 16 x 16 play triangle
inline constexpr int kFolderIcon = 134;  // 16 x 16 open folder

}  // namespace nebulo::pictures
