// docs/data-sheet.png: every picture of the data set on a grey ground, each
// with its key underneath, shrunk where it would not fit a column.
#include <algorithm>
#include <stdexcept>

#include "picture.h"

namespace datagen {
namespace {

// Both the measuring canvas and the sheet use this font, so measured label widths match the drawn
// ones.
void SetLabelFont(cairo_t* cr) {
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 12);
}

}  // namespace

// The first pass lays out the slots and fixes the sheet height; the second pass draws onto a
// canvas of that height.
void WriteDataSheet(const Pictures& pictures, const std::filesystem::path& file) {
  constexpr int kWidth = 1600, kPad = 14, kLabel = 18, kMaxW = 520, kMaxH = 260;
  struct Slot {
    const Picture* picture;
    std::string label;
    double scale;
    int x, y, w, h;
  };
  std::vector<Slot> slots;
  // A 1x1 canvas is needed only for its context, to measure text before the sheet exists.
  Canvas measure(1, 1);
  SetLabelFont(measure.cr());
  int x = kPad, y = kPad, row_h = 0;
  for (const auto& p : pictures) {
    const int pw = cairo_image_surface_get_width(p.surface.get());
    const int ph = cairo_image_surface_get_height(p.surface.get());
    // Small sprites are shown twice their size so that their detail can be judged.
    const double up = (pw <= 160 && ph <= 160) ? 2.0 : 1.0;
    // Fit wins over enlargement: a 1040x260 picture gets min(1, 0.5, 1) = 0.5 and is labelled
    // "50%".
    const double scale = std::min({up, double(kMaxW) / pw, double(kMaxH) / ph});
    std::string label = p.key;
    if (p.columns > 1 || p.rows > 1) {
      label += "  (" + std::to_string(p.columns) + "x" + std::to_string(p.rows) + ")";
    }
    if (scale != 1.0) label += "  " + std::to_string(int(scale * 100 + 0.5)) + "%";
    cairo_text_extents_t ext;
    cairo_text_extents(measure.cr(), label.c_str(), &ext);
    // The slot is as wide as the picture or the label, whichever is wider; the height adds the
    // label band.
    const int w = std::max(int(ext.x_advance) + 8, int(pw * scale)), h = int(ph * scale) + kLabel;
    // Wraps to a new row when the slot would pass the right margin; the first slot of a row is
    // placed even if it is too wide.
    if (x + w + kPad > kWidth) {
      x = kPad;
      y += row_h + kPad;
      row_h = 0;
    }
    slots.push_back({&p, label, scale, x, y, w, h});
    x += w + kPad;
    row_h = std::max(row_h, h);
  }
  const int height = y + row_h + kPad;

  Canvas sheet(kWidth, height);
  cairo_t* cr = sheet.cr();
  SetColor(cr, Hex(0x808080));
  cairo_paint(cr);
  SetLabelFont(cr);
  for (const auto& s : slots) {
    const Picture& p = *s.picture;
    const int pw = cairo_image_surface_get_width(p.surface.get());
    const int ph = cairo_image_surface_get_height(p.surface.get());
    const double dw = pw * s.scale, dh = ph * s.scale;
    // The picture is centred in its slot when the label is the wider part.
    const double left = s.x + (s.w - dw) / 2;
    cairo_save(cr);
    cairo_translate(cr, left, s.y);
    cairo_scale(cr, s.scale, s.scale);
    cairo_set_source_surface(cr, p.surface.get(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
    // Cell grid of sheets, faintly.
    if (p.columns > 1 || p.rows > 1) {
      for (int c = 1; c < p.columns; ++c) {
        cairo_move_to(cr, left + dw * c / p.columns, s.y);
        cairo_line_to(cr, left + dw * c / p.columns, s.y + dh);
      }
      for (int r = 1; r < p.rows; ++r) {
        cairo_move_to(cr, left, s.y + dh * r / p.rows);
        cairo_line_to(cr, left + dw, s.y + dh * r / p.rows);
      }
      Outline(cr, Hex(0xffffff), 0.6, 0.35);
    }
    cairo_text_extents_t ext;
    cairo_text_extents(cr, s.label.c_str(), &ext);
    // The label baseline sits 13 px below the picture, inside the 18 px label band, centred on the
    // slot.
    cairo_move_to(cr, s.x + (s.w - ext.x_advance) / 2, s.y + dh + 13);
    SetColor(cr, Hex(0x101010));
    cairo_show_text(cr, s.label.c_str());
  }
  WritePicture(MakePicture("data-sheet.png", sheet), file);
}

}  // namespace datagen
