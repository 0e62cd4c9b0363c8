/*
 * Defines the cairo functions PDF output uses as thin forwarders to a library opened at run time.
 * A load opens the library, looks up every name in a table and publishes the addresses only when
 * all are found; a forwarder then fetches its slot and passes its arguments on unchanged. A load
 * must have succeeded before a forwarder is called, because the slots are null until then. The
 * slots and the loaded flag are shared globals without a lock.
 */
#include "platform/CairoLoader.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <dlfcn.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <string>

const char* const CairoLibraryName = "libcairo.so.2";

namespace {

// The functions PDF output calls, in the order of CairoFunctionNames.
enum CairoFunction {
  // The values run from 0 and index both the name table and the addresses, so a new function goes
  // at the same position in each list, with a forwarder below.
  CreateFn,
  DestroyFn,
  GetScaledFontFn,
  GlyphFreeFn,
  PdfSurfaceCreateForStreamFn,
  ScaledFontTextToGlyphsFn,
  SelectFontFaceFn,
  SetFontSizeFn,
  SetSourceRgbFn,
  ShowPageFn,
  ShowTextGlyphsFn,
  StatusFn,
  SurfaceDestroyFn,
  SurfaceFinishFn,
  SurfaceStatusFn,
  TextClusterFreeFn,
  TextExtentsFn,
  CairoFunctionCount
};
// Too many names would not compile, but too few would, leaving a null name at the end.
constexpr std::array<const char*, CairoFunctionCount> CairoFunctionNames = {
    "cairo_create",
    "cairo_destroy",
    "cairo_get_scaled_font",
    "cairo_glyph_free",
    "cairo_pdf_surface_create_for_stream",
    "cairo_scaled_font_text_to_glyphs",
    "cairo_select_font_face",
    "cairo_set_font_size",
    "cairo_set_source_rgb",
    "cairo_show_page",
    "cairo_show_text_glyphs",
    "cairo_status",
    "cairo_surface_destroy",
    "cairo_surface_finish",
    "cairo_surface_status",
    "cairo_text_cluster_free",
    "cairo_text_extents",
};

std::array<void*, CairoFunctionCount> Addresses{};
bool CairoLoaded = false;

// The loaded function `which`, as the pointer type of the declaration `F`.
template <typename F>
F* Bound(CairoFunction which) {
  // Copies the bits because dlsym returns an object pointer, which standard C++ need not let a
  // cast turn into a function pointer; both have the same size on POSIX.
  F* function = nullptr;
  void* address = Addresses[which];
  std::memcpy(&function, &address, sizeof function);
  return function;
}

// `reason` may be null, as dlerror has nothing to report when a symbol is found but its value is
// null; the message then ends in "it cannot be loaded".
Failure LoadFailure(std::string_view name, const char* reason) {
  std::string message(name);
  message += ": PDF output needs the cairo library: ";
  message += reason != nullptr ? reason : "it cannot be loaded";
  return {ELIBACC, message};
}

}  // namespace

bool LoadCairoFrom(const char* file, std::string_view name, Failure& failure) {
  // Kept open for the rest of the run: fontconfig cannot be unloaded.
  void* library = dlopen(file, RTLD_NOW | RTLD_LOCAL);
  // RTLD_NOW resolves the library's own undefined functions here, so a broken installation fails
  // at this check and not in the middle of a page.
  if (library == nullptr) {
    failure = LoadFailure(name, dlerror());
    return false;
  }
  // Filled apart from Addresses, so a name missing halfway leaves an earlier load's functions
  // usable.
  std::array<void*, CairoFunctionCount> found{};
  for (std::size_t i = 0; i < found.size(); ++i) {
    // Searching through the handle finds the library's function and not the forwarder of the same
    // name in this program.
    found[i] = dlsym(library, CairoFunctionNames[i]);
    if (found[i] == nullptr) {
      // The text is copied into `failure` before dlclose, which may replace what dlerror returned.
      failure = LoadFailure(name, dlerror());
      dlclose(library);
      return false;
    }
  }
  Addresses = found;
  CairoLoaded = true;
  return true;
}

// `failure` is left untouched when the library is already loaded.
bool LoadCairo(std::string_view name, Failure& failure) {
  return CairoLoaded || LoadCairoFrom(CairoLibraryName, name, failure);
}

// The library's own names, so the drawing code reads as cairo's manual does.
// NOLINTBEGIN
extern "C" {

// decltype takes the signature from cairo's header, so the pointer type follows the declaration.
cairo_t* cairo_create(cairo_surface_t* target) {
  return Bound<decltype(cairo_create)>(CreateFn)(target);
}
void cairo_destroy(cairo_t* cr) {
  Bound<decltype(cairo_destroy)>(DestroyFn)(cr);
}
cairo_scaled_font_t* cairo_get_scaled_font(cairo_t* cr) {
  return Bound<decltype(cairo_get_scaled_font)>(GetScaledFontFn)(cr);
}
void cairo_glyph_free(cairo_glyph_t* glyphs) {
  Bound<decltype(cairo_glyph_free)>(GlyphFreeFn)(glyphs);
}
// cairo keeps `write_func` and `closure` and calls them later, up to the finish of the surface, so
// what `closure` points to must live that long.
cairo_surface_t* cairo_pdf_surface_create_for_stream(
    cairo_write_func_t write_func, void* closure, double width_in_points,
    double height_in_points) {
  return Bound<decltype(cairo_pdf_surface_create_for_stream)>(
      PdfSurfaceCreateForStreamFn)(write_func, closure, width_in_points,
                                   height_in_points);
}
// Arrays cairo allocates here go back through cairo_glyph_free and cairo_text_cluster_free.
cairo_status_t cairo_scaled_font_text_to_glyphs(
    cairo_scaled_font_t* scaled_font, double x, double y, const char* utf8,
    int utf8_len, cairo_glyph_t** glyphs, int* num_glyphs,
    cairo_text_cluster_t** clusters, int* num_clusters,
    cairo_text_cluster_flags_t* cluster_flags) {
  return Bound<decltype(cairo_scaled_font_text_to_glyphs)>(
      ScaledFontTextToGlyphsFn)(scaled_font, x, y, utf8, utf8_len, glyphs,
                                num_glyphs, clusters, num_clusters,
                                cluster_flags);
}
void cairo_select_font_face(cairo_t* cr, const char* family,
                            cairo_font_slant_t slant,
                            cairo_font_weight_t weight) {
  Bound<decltype(cairo_select_font_face)>(SelectFontFaceFn)(cr, family, slant,
                                                            weight);
}
void cairo_set_font_size(cairo_t* cr, double size) {
  Bound<decltype(cairo_set_font_size)>(SetFontSizeFn)(cr, size);
}
void cairo_set_source_rgb(cairo_t* cr, double red, double green, double blue) {
  Bound<decltype(cairo_set_source_rgb)>(SetSourceRgbFn)(cr, red, green, blue);
}
void cairo_show_page(cairo_t* cr) {
  Bound<decltype(cairo_show_page)>(ShowPageFn)(cr);
}
void cairo_show_text_glyphs(cairo_t* cr, const char* utf8, int utf8_len,
                            const cairo_glyph_t* glyphs, int num_glyphs,
                            const cairo_text_cluster_t* clusters,
                            int num_clusters,
                            cairo_text_cluster_flags_t cluster_flags) {
  Bound<decltype(cairo_show_text_glyphs)>(ShowTextGlyphsFn)(
      cr, utf8, utf8_len, glyphs, num_glyphs, clusters, num_clusters,
      cluster_flags);
}
cairo_status_t cairo_status(cairo_t* cr) {
  return Bound<decltype(cairo_status)>(StatusFn)(cr);
}
void cairo_surface_destroy(cairo_surface_t* surface) {
  Bound<decltype(cairo_surface_destroy)>(SurfaceDestroyFn)(surface);
}
// Writes out the rest of the document, so a status read before it can miss a write error.
void cairo_surface_finish(cairo_surface_t* surface) {
  Bound<decltype(cairo_surface_finish)>(SurfaceFinishFn)(surface);
}
cairo_status_t cairo_surface_status(cairo_surface_t* surface) {
  return Bound<decltype(cairo_surface_status)>(SurfaceStatusFn)(surface);
}
void cairo_text_cluster_free(cairo_text_cluster_t* clusters) {
  Bound<decltype(cairo_text_cluster_free)>(TextClusterFreeFn)(clusters);
}
void cairo_text_extents(cairo_t* cr, const char* utf8,
                        cairo_text_extents_t* extents) {
  Bound<decltype(cairo_text_extents)>(TextExtentsFn)(cr, utf8, extents);
}

}  // extern "C"
// NOLINTEND
