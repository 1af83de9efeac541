#pragma once
// Reads the status texts of Nebulo's main window out of a picture of the screen: candidate
// texts are drawn by the window's own painting code (CSkinDialog, its font and layout) and
// compared pixel by pixel with the picture. Nothing is asked of the running program.

#include <QImage>
#include <QPoint>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/CSkinDialog.h"

namespace nebulo::testing {

class WindowTextReader {
public:
    // The texts the main window writes into its status line.
    static const std::vector<std::string> kStatusLines;

    // `screen`: a picture of the screen; `window_origin_px`: the top-left corner of the main
    // window's inside (below its frame) in it, picture coordinates. The skin is looked for
    // from there down to a menu bar's height below. Needs a QApplication.
    WindowTextReader(QImage screen, QPoint window_origin_px);

    // Where the skin's top-left corner lies in the picture.
    QPoint SkinOrigin() const { return skinOrigin_px_; }

    // The slot's text when it is one of `candidates` (the empty text included); nullopt
    // when none of them is what the picture shows.
    std::optional<std::string> ReadOneOf(unsigned slot, const std::vector<std::string>& candidates);

    // The slot's text when it is `prefix` followed by up to `max_chars` characters of
    // `alphabet`, read one character at a time from the left; nullopt when no such text is
    // what the picture shows.
    std::optional<std::string> ReadSpelled(unsigned slot, std::string_view prefix, std::string_view alphabet,
                                           std::size_t max_chars = 12);

    // The middle of a button's face (control id of CSkinDialog) in picture coordinates, where
    // a user clicks it; nullopt for an unknown id.
    std::optional<QPoint> ButtonFaceCentre(int control_id) const;

private:
    // The skin's corner: the place at or below `window_origin_px` where the bare skin matches
    // the picture best.
    QPoint FindSkin(QPoint window_origin_px);
    // The slot's rectangle as the window draws it with `text`.
    QImage Draw(unsigned slot, const std::string& text);
    // How far the drawing of `text` is from the picture in the slot's first `columns` columns.
    long long Distance(unsigned slot, const std::string& text, int columns);
    // Whether the drawing of `text` is what the picture shows in the whole slot.
    bool Matches(unsigned slot, const std::string& text);
    // One past the rightmost column in which `text` leaves a mark on the bare skin.
    int InkEnd(unsigned slot, const std::string& text);

    QImage screen_;
    CSkinDialog window_;
    QPoint skinOrigin_px_;
};

}  // namespace nebulo::testing
