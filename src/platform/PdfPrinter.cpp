#include "platform/PdfPrinter.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <string>

#include "platform/CairoLoader.h"
#include "platform/PageWalk.h"
#include "util/CodePage437.h"
#include "util/SystemError.h"

namespace {

// A4 in points; the grid is 10 characters and 6 lines to the inch.
constexpr double PageWidth = 595.276;
constexpr double PageHeight = 841.890;
constexpr double ColumnWidth = 72.0 / 10;
constexpr double LineHeight = 72.0 / 6;
constexpr double LeftMargin = (PageWidth - PageColumns * ColumnWidth) / 2;
constexpr double TopMargin = (PageHeight - PageLines * LineHeight) / 2;
constexpr const char* FontFamily = "DejaVu Sans Mono";

using PageRow = std::array<char32_t, PageColumns>;

struct PdfRecord {
  int Fd = -1;
  std::string Name;    ///< The target as failures name it.
  int WriteErrno = 0;  ///< The errno of the first failed write.
  cairo_surface_t* Surface = nullptr;
  cairo_t* Cairo = nullptr;
  std::array<PageRow, PageLines> Page{};
  PageWalkRecord Walk;
  int PagesShown = 0;
};
PdfRecord Pdf;

cairo_status_t WriteToFd(void* /*closure*/, const unsigned char* data,
                         unsigned int length) {
  while (length > 0) {
    ssize_t n = write(Pdf.Fd, data, length);
    if (n < 0) {
      if (errno == EINTR)
        continue;
      if (Pdf.WriteErrno == 0)
        Pdf.WriteErrno = errno;
      return CAIRO_STATUS_WRITE_ERROR;
    }
    data += n;
    length -= static_cast<unsigned int>(n);
  }
  return CAIRO_STATUS_SUCCESS;
}

// A write error carries the system's errno; anything else cairo reports
// (it cannot allocate, mostly) is told as an input/output error.
bool CairoOk(cairo_status_t status, Failure& failure) {
  if (status == CAIRO_STATUS_SUCCESS)
    return true;
  int errnum = EIO;
  if (Pdf.WriteErrno != 0) {
    errnum = Pdf.WriteErrno;
  } else if (status == CAIRO_STATUS_NO_MEMORY) {
    errnum = ENOMEM;
  }
  failure = SystemFailure(Pdf.Name, errnum);
  return false;
}

void ClearPage() {
  for (PageRow& row : Pdf.Page)
    row.fill(U' ');
}

// One row as UTF-8 without its trailing blanks; the glyphs are then placed
// on the grid one to a column, so no font metric can shift a column.
void DrawRow(std::size_t rowIndex) {
  const PageRow& row = Pdf.Page[rowIndex];
  std::size_t length = PageColumns;
  while (length > 0 && row[length - 1] == U' ')
    --length;
  if (length == 0)
    return;
  std::string utf8;
  for (std::size_t i = 0; i < length; ++i)
    AppendUtf8(utf8, row[i]);
  double baseline =
      TopMargin + static_cast<double>(rowIndex) * LineHeight + LineHeight * 0.8;
  cairo_scaled_font_t* font = cairo_get_scaled_font(Pdf.Cairo);
  cairo_glyph_t* glyphs = nullptr;
  int glyphCount = 0;
  cairo_text_cluster_t* clusters = nullptr;
  int clusterCount = 0;
  cairo_text_cluster_flags_t flags{};
  cairo_status_t status = cairo_scaled_font_text_to_glyphs(
      font, LeftMargin, baseline, utf8.data(), static_cast<int>(utf8.size()),
      &glyphs, &glyphCount, &clusters, &clusterCount, &flags);
  if (status == CAIRO_STATUS_SUCCESS) {
    int glyph = 0;
    for (int cluster = 0; cluster < clusterCount; ++cluster) {
      for (int i = 0; i < clusters[cluster].num_glyphs; ++i, ++glyph) {
        glyphs[glyph].x = LeftMargin + cluster * ColumnWidth;
        glyphs[glyph].y = baseline;
      }
    }
    cairo_show_text_glyphs(Pdf.Cairo, utf8.data(),
                           static_cast<int>(utf8.size()), glyphs, glyphCount,
                           clusters, clusterCount, flags);
  }
  cairo_glyph_free(glyphs);
  cairo_text_cluster_free(clusters);
}

bool ShowPage(Failure& failure) {
  for (std::size_t row = 0; row < PageLines; ++row)
    DrawRow(row);
  cairo_show_page(Pdf.Cairo);
  ++Pdf.PagesShown;
  ClearPage();
  return CairoOk(cairo_status(Pdf.Cairo), failure);
}

// The walk's actions; the context is the Failure to set.
bool PutGlyph(void* /*failure*/, const PageWalkRecord& walk, char byte) {
  Pdf.Page[walk.Row][walk.Column] =
      CodePage437Glyph(static_cast<unsigned char>(byte));
  return true;
}

bool NewLine(void* /*failure*/, const PageWalkRecord& /*walk*/,
             std::size_t /*nextByte*/) {
  return true;
}

bool EndPage(void* failure, const PageWalkRecord& /*walk*/,
             std::size_t /*nextByte*/) {
  return ShowPage(*static_cast<Failure*>(failure));
}

void ReleaseCairo() {
  if (Pdf.Cairo != nullptr)
    cairo_destroy(Pdf.Cairo);
  if (Pdf.Surface != nullptr)
    cairo_surface_destroy(Pdf.Surface);
  Pdf = PdfRecord{};
}

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// Fontconfig, which cairo asks for the font, loses a few hundred bytes of
// its configuration for good; that is no fault of ours and must not fail a
// leak-checking build.
extern "C" const char* __lsan_default_suppressions() {  // NOLINT
  return "leak:libfontconfig.so\n";
}
extern "C" const char* __lsan_default_options() {  // NOLINT
  return "print_suppressions=0";
}
#endif

bool StartPdfDocument(int fd, std::string_view name, Failure& failure) {
  if (!LoadCairo(name, failure))
    return false;
  ReleaseCairo();
  Pdf.Fd = fd;
  Pdf.Name = name;
  Pdf.Surface = cairo_pdf_surface_create_for_stream(WriteToFd, nullptr,
                                                    PageWidth, PageHeight);
  Pdf.Cairo = cairo_create(Pdf.Surface);
  cairo_select_font_face(Pdf.Cairo, FontFamily, CAIRO_FONT_SLANT_NORMAL,
                         CAIRO_FONT_WEIGHT_NORMAL);
  // The font size that makes one advance exactly one column.
  cairo_set_font_size(Pdf.Cairo, 1.0);
  cairo_text_extents_t extents{};
  cairo_text_extents(Pdf.Cairo, "M", &extents);
  double size = extents.x_advance > 0 ? ColumnWidth / extents.x_advance : 12.0;
  cairo_set_font_size(Pdf.Cairo, size);
  cairo_set_source_rgb(Pdf.Cairo, 0, 0, 0);
  ClearPage();
  if (CairoOk(cairo_status(Pdf.Cairo), failure))
    return true;
  ReleaseCairo();
  return false;
}

void MovePdfDocument(int fd) {
  Pdf.Fd = fd;
}

bool WritePdfText(std::string_view bytes, Failure& failure) {
  return WalkPageBytes(Pdf.Walk, bytes, 0,
                       {&failure, PutGlyph, NewLine, EndPage});
}

bool FinishPdfDocument(Failure& failure) {
  if (Pdf.Cairo == nullptr)
    return true;
  bool ok = true;
  // A document needs a page even when nothing was printed.
  if (Pdf.Walk.Marked || Pdf.PagesShown == 0)
    ok = ShowPage(failure);
  if (ok) {
    cairo_surface_finish(Pdf.Surface);
    ok = CairoOk(cairo_surface_status(Pdf.Surface), failure);
  }
  ReleaseCairo();
  return ok;
}
