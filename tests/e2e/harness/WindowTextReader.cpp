#include "tests/e2e/harness/WindowTextReader.h"

#include <QPixmap>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <utility>

#include "res/PictureIds.h"
#include "res/Pictures.h"
#include "ui/CBitmapBtn.h"

namespace nebulo::testing {

namespace {

// The largest difference in any colour channel a pixel of a match may show: room for a
// screen whose text smoothing differs slightly, far below the difference text makes.
constexpr int kMatchTolerance = 48;
// How far below the window's inside the skin may start: room for a menu bar.
constexpr int kMostSkinDrop_px = 80;

int PixelDifference(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

}  // namespace

const std::vector<std::string> WindowTextReader::kStatusLines = {
    "",
    "Game Not Found",
    "Searching for game area",
    "searching for game area",
    "Monitoring game...",
    "Playing...",
    "Waiting...",
};

WindowTextReader::WindowTextReader(QImage screen, QPoint window_origin_px)
    : screen_(std::move(screen).convertToFormat(QImage::Format_RGB32)), skinOrigin_px_(FindSkin(window_origin_px)) {}

QPoint WindowTextReader::FindSkin(QPoint window_origin_px) {
    for (unsigned slot = 0; slot < CSkinDialog::kStatusSlots; ++slot) window_.SetStatusText(slot, "", false);
    const QImage bare = window_.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The live window differs from the bare skin only in its texts, panel and button states:
    // the true place is the one where most pixels agree.
    QPoint best = window_origin_px;
    long long bestAgreeing = -1;
    for (int drop = 0; drop <= kMostSkinDrop_px; ++drop) {
        const QPoint corner = window_origin_px + QPoint(0, drop);
        if (!screen_.rect().contains(QRect(corner, bare.size()))) break;
        long long agreeing = 0;
        for (int y = 0; y < bare.height(); ++y) {
            const auto* skinRow = reinterpret_cast<const QRgb*>(bare.constScanLine(y));
            const auto* screenRow = reinterpret_cast<const QRgb*>(screen_.constScanLine(corner.y() + y)) + corner.x();
            for (int x = 0; x < bare.width(); ++x) {
                if (PixelDifference(skinRow[x], screenRow[x]) <= kMatchTolerance) ++agreeing;
            }
        }
        if (agreeing > bestAgreeing) {
            bestAgreeing = agreeing;
            best = corner;
        }
    }
    return best;
}

QImage WindowTextReader::Draw(unsigned slot, const std::string& text) {
    window_.SetStatusText(slot, text, false);
    return window_.grab(window_.TextRect(slot)).toImage().convertToFormat(QImage::Format_RGB32);
}

long long WindowTextReader::Distance(unsigned slot, const std::string& text, int columns) {
    const QImage drawn = Draw(slot, text);
    const QPoint corner = skinOrigin_px_ + window_.TextRect(slot).topLeft();
    if (!screen_.rect().contains(QRect(corner, drawn.size()))) return std::numeric_limits<long long>::max();
    long long distance = 0;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < std::min(columns, drawn.width()); ++x) {
            distance += PixelDifference(drawn.pixel(x, y), screen_.pixel(corner.x() + x, corner.y() + y));
        }
    }
    return distance;
}

bool WindowTextReader::Matches(unsigned slot, const std::string& text) {
    const QImage drawn = Draw(slot, text);
    const QPoint corner = skinOrigin_px_ + window_.TextRect(slot).topLeft();
    if (!screen_.rect().contains(QRect(corner, drawn.size()))) return false;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            if (PixelDifference(drawn.pixel(x, y), screen_.pixel(corner.x() + x, corner.y() + y)) > kMatchTolerance) {
                return false;
            }
        }
    }
    return true;
}

int WindowTextReader::InkEnd(unsigned slot, const std::string& text) {
    const QImage bare = Draw(slot, "");
    const QImage drawn = Draw(slot, text);
    for (int x = drawn.width() - 1; x >= 0; --x) {
        for (int y = 0; y < drawn.height(); ++y) {
            if (drawn.pixel(x, y) != bare.pixel(x, y)) return x + 1;
        }
    }
    return 0;
}

std::optional<std::string> WindowTextReader::ReadOneOf(unsigned slot, const std::vector<std::string>& candidates) {
    for (const std::string& candidate : candidates) {
        if (Matches(slot, candidate)) return candidate;
    }
    return std::nullopt;
}

std::optional<std::string> WindowTextReader::ReadSpelled(unsigned slot, std::string_view prefix,
                                                         std::string_view alphabet, std::size_t max_chars) {
    std::string text(prefix);
    if (Matches(slot, text)) return text;
    for (std::size_t read = 0; read < max_chars; ++read) {
        // The next character is the one whose drawing fits the picture best as far as it
        // reaches; the text is complete once it fits the whole slot.
        std::string best;
        long long bestDistance = std::numeric_limits<long long>::max();
        for (const char next : alphabet) {
            const std::string candidate = text + next;
            const long long distance = Distance(slot, candidate, InkEnd(slot, candidate));
            if (distance < bestDistance) {
                bestDistance = distance;
                best = candidate;
            }
        }
        if (best.empty()) return std::nullopt;
        text = std::move(best);
        if (Matches(slot, text)) return text;
    }
    return std::nullopt;
}

std::optional<QPoint> WindowTextReader::ButtonFaceCentre(int control_id) const {
    const CBitmapBtn* button = window_.Control(control_id);
    if (button == nullptr) return std::nullopt;
    // Every face has the same size and sits at its button window's top-left corner.
    const QImage face = LoadPicture(pictures::kAutoPlayFaces.normal);
    return skinOrigin_px_ + button->geometry().topLeft() + QPoint(face.width() / 2, face.height() / 2);
}

}  // namespace nebulo::testing
