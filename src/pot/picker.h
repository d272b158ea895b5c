#pragma once
// Picker: the pot controller of the workshop. It owns the working pot — seven
// control points stacked on the wheel axis (their x/z scales are the pot's
// radii) and one height control that spaces them — and shapes it under the
// finger, draws random new pots, runs the attract animation, switches the pot
// shape asset, and saves and restores the working pot in the preferences
// store ("TempDzban").
//
// Files: picker.cpp (modes, shaping, morphs, mesh and texture mapping),
// picker_store.cpp (saving, loading, the start-up restore, pause and quit),
// picker_decoration.cpp (the colour texture, pattern strips and the clay look
// that loading and resetting need).
//
// Conventions of the scene: the wheel axis is the world y axis (the shaping
// step measures the finger's distance from the plane x = 0); the touch surface
// is a collider on this object; control point 0 is the base.
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/pot_controller_port.h"
#include "persistence/pot_record.h"
#include "platform/core/engine.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "pot/picker_modes.h"
#include "controls/selector_ports.h"
#include "pot/pot_shape_port.h"

namespace glz {

class Catalogue;
class Materialy;
class Materialy_Ornament;
struct RaycastHit;

class Picker : public Component,
               public Manager<Picker>,
               public PotShapePort,
               public PotControllerPort,
               public SelectorPotPort {
  GLZ_COMPONENT(Picker)
public:
  static constexpr int kControlPoints = kPotControlPointCount;
  // Colour texture: 8 columns, 64 rows (two per band, row 0 at the base);
  // marker: 8 columns, one row per strip.
  static constexpr int kColorTextureWidth = 8;
  static constexpr int kColorTextureHeight = 64;
  static constexpr int kMarkerHeight = 32;
  // Radius factors that shaping keeps to.
  static constexpr float kMinScale = 0.2f;
  static constexpr float kMaxScale = 2.3f;
  // Seconds of a reset morph and of the morph back from the attract animation.
  static constexpr float kMorphSeconds = 1.5f;
  // Seconds between two attract steps.
  static constexpr float kDemoStep = 0.5f;
  // Wheel speed factors per mode.
  static constexpr float kWheelIdle = 1.0f;
  static constexpr float kWheelShaping = 16.0f;
  static constexpr float kWheelPainting = 0.2f;

  // ---- scene links and values ----
  SkinnedMeshRenderer* MeshFilterDzbanka = nullptr;  // the pot's skinned-mesh renderer
  MeshRenderer* MeshZFreezowany = nullptr;           // the deformed pot: material 0 surface, 1 logo area
  Materialy_Ornament* MeshDefaultowy = nullptr;      // the plain pot shape
  float ShadowNachylenie = 1;
  float ShadowOffset = 0;
  Transform* Shadow = nullptr;                       // its renderer's material is scaled
  std::vector<Transform*> PunktyKontrolne;           // 7 control points, base first
  float minYPunktyKontrolne = 0;
  float maxYPunktyKontrolne = 0;
  std::vector<Renderer*> Stripes;                    // 32 pattern strips, strip 0 at the rim
  std::shared_ptr<Texture2D> TeksturaKolorow;        // painted bands; made here when not set
  std::shared_ptr<Texture2D> TeksturaMarkera;        // strip highlight; made here when not set
  std::shared_ptr<Texture2D> Znaczek;                // current brush picture
  std::vector<Color> znaczek_data;                   // its pixels, for a paint
  std::vector<Color> empty_marker;
  std::vector<Color> usedColors;
  int usedColorsNo = 0;
  bool used3DifferentColors = false;

  // ---- state ----
  ToolMode tool_mode = ToolMode::None;
  MalowanieMode malowanie_mode = MalowanieMode::None;
  bool demo_mode = false;
  bool podswietlonyPasek = false;
  Transform* najblizszy_punkt_kontrolny = nullptr;
  Transform* najblizszy_punkt_kontrolny_sasiad1 = nullptr;  // the one below (none at the base)
  Transform* najblizszy_punkt_kontrolny_sasiad2 = nullptr;  // the one above (none at the top)
  float min_len = std::numeric_limits<float>::infinity();
  float height_control = 0;
  float height_control_target = 0;
  Vector3 grab_point{0, 0, 0};

  std::shared_ptr<Texture> ModelowanieBump;  // bump map of the unfired pot
  GameObject* GlinaMaterial = nullptr;       // its renderer shows the clay texture
  Materialy* wybrany_material = nullptr;     // selected paint or pattern
  Materialy* wybrana_glina = nullptr;        // selected clay
  std::optional<DzbanekSave> save;           // the working record

  float reset_start_time = 0;
  std::vector<Vector3> reset_scales_random;
  float reset_height_random = 0;
  float demo_timer = 0;
  int demo_ctrl_point = 0;
  float prev_pick_distance = 0;
  std::optional<DzbanekSave> unDemo_save;
  float undemo_time = 0;
  Materialy_Ornament* new_ornament = nullptr;
  Color ClearColor = Color::white();
  std::string WebSave;
  bool history_button_down = false;
  Color default_specular_color{0.5f, 0.5f, 0.5f, 1};
  float default_specular_shines = 0.078f;

  // The catalogue the pot's clay and shape ids are looked up in (scene link),
  // until the inventory takes that over.
  Catalogue* Katalog = nullptr;
  // The pot is shown fired (see Wypal).
  bool wypalony = false;

  // ---- life cycle ----
  void awake() override;
  void start() override;
  void update() override;
  void onApplicationPause(bool paused) override;
  void onApplicationQuit() override;

  // ---- shaping and shared state ----
  // Starts a new pot (or, painting, clears the decoration); `instant` puts a
  // new random pot on at once and clears everything.
  void Reset(bool instant) override;
  void makeRandomDzbanek(bool instant);
  void makeRandomDzbanekDemo(bool instant);
  void ActivateMode(ToolMode new_mode) { tool_mode = new_mode; }
  void EnableDemoMode(bool onoff);
  void DemoMode();
  void HeightFix(float height);
  // Applies the height control to the control points, the shadow and the
  // texture mapping.
  void UpdateHeight();
  void UpdateTextures();
  void FindNearest(const Vector3& p);
  // One shaping step: the finger's ray against the touch surface.
  void Gniecenie();
  // The shaping step for a touch-surface hit at world point p (Gniecenie
  // after its ray test).
  void GniecenieHit(const Vector3& p);
  void SetMesh(Materialy_Ornament* shape);
  void ChangeMesh() override { SetMesh(new_ornament); }

  // ---- storing and restoring (picker_store.cpp) ----
  DzbanekSave* getSave() override { return save ? &*save : nullptr; }
  void Save() override;
  void Load(std::string_view name) override;
  // Start-up: drops a working pot the last run did not save, then loads it
  // or starts a new one.
  void RestoreWorkingPot();
  // Debug console: makes the portal pot named by WebSave the working pot in
  // creation stage `mode` and reloads the workshop (routine "LoadFromWeb").
  void LoadWebDznan(int mode);
  Routine LoadFromWeb(int mode);
  // The mail pot used when the portal's answer is no pot record.
  static constexpr const char* kWebFallbackPot = "_emails/English/mail 20 MedievalPicnic/dzbanek";

  // ---- decoration the store and the reset need (picker_decoration.cpp) ----
  void SetBandColor(int band, const Color& color) override;
  void ApplyColorTexture() override;
  void MakeSaveWzorek(int pozycja_y, int material_id, int pasek_y) override;
  // Selects a paint, pattern or handle shape (none: nothing selected).
  void SetZnaczek(Materialy* item, bool clear_memory);
  // Shows row pasek_y of the selected pattern on strip pos_y.
  void PasteTexturePasek(int pos_y, int pasek_y);
  void ClearMarker();
  static void FillTexture(Texture2D& texture, const Color& color);
  // Every strip empty and every band ClearColor.
  void ClearDecoration();
  // Fired (true) or unfired clay look (picker_painting.cpp).
  void Wypal(bool mode);
  // Painting step, every frame in tool mode Malowanie (picker_painting.cpp).
  void MalowanieStep();

  // ==== painting, pattern strips, undo and firing ====
  // Defined in src/decoration/picker_painting.cpp.
  // Paint moves this fraction of the way to the paint colour per frame held.
  static constexpr float kPaintBlend = 0.03f;
  // Snapshots each undo history keeps.
  static constexpr size_t kHistoryLimit = 11;
  // Layer of the collider around the pot that painting touches hit.
  static constexpr int kPaintLayer = 8;
  // Strips per world unit of a generated pot shape: its seven control points
  // are 0.9 x height_control apart, so at full height the 32 strips of the
  // decoration cover 5.4 units (less height shows fewer of them).
  static constexpr float kStripsPerUnit = 32.0f / 5.4f;
  // Band (0 at the base of the colour texture .. 31 at the rim) that
  // decoration height t (the texture's v, 0 .. 1) falls in; outside 0..31
  // off the texture.
  static int bandAt(float t);
  // Marker row, paint row and first strip of a pattern `height` strips high
  // for a touch at world height y on a pot whose top control point is at
  // top, with k strips per world unit: the band under the finger, the marker
  // rising from it, the pattern's strips covering the marked rows.
  static int markerRow(float top, float y, float k = kStripsPerUnit);
  static int paintRow(float top, float y, float k = kStripsPerUnit);
  static int patternStrip(float top, float y, int height, float k = kStripsPerUnit);
  // Strips per world unit of this pot as it stands (from its control points
  // and height; kStripsPerUnit when it has no height).
  float stripsPerUnit() const;
  // Decoration height under a painting hit, as UpdateTextures maps the
  // texture onto the pot: a hit on the pot's own surface reads its texture
  // coordinate, any other hit (a plane through the axis) its height.
  float decorationHeightAt(const RaycastHit& hit) const;
  // The item selector chose an item: a clay while shaping, else a paint,
  // pattern or handle shape.
  void onSelectorButton(Materialy* selection) override;
  void SetGlinka(Materialy* clay);
  // Blends colour rows pos_y and pos_y + 1 toward the selected paint.
  void PasteFarbe(int pos_y);
  // Highlights `height` marker rows from pos_y (one when height is 0).
  void PasteMarker(int pos_y, int height);
  // Stamps the selected pattern onto strips pos_y .. pos_y + Height - 1.
  void PasteTexture(int pos_y);
  void UpdateHistorieMalowania();
  // Snapshot of the strips, then records the selected pattern from id_paska.
  void UpdateHistorieWzorkow(int id_paska);
  void UndoFarbe();
  void UndoWzorek();
  // The painted height of the pot is all near-black grey.
  bool isWholeBlack();
  void ClearMemory() override {}
  // Draws the fired surface variant of the selected clay into the record.
  void LosujBumpa();
  // ==== end of painting ====

  // ---- catalogue ----
  Materialy* findItem(int id) const;
  // The clay a new pot gets (the catalogue's default clay, id 11).
  Materialy* DefaultGlina() const;

  // Scale of control point i (x and z are radii), for tests and tools.
  Vector3 scaleOf(int i) const;

private:
  void morphStep(float heightFactor, float scaleFactor);
  void setWheelTarget(float target);
  void shapesChanged();  // order preview re-scores shape and paint
  void requestBake();
  Material* materialOf(Renderer* r, size_t index);
  Material* glinaMaterial();
  std::shared_ptr<Texture2D> picture(const std::string& path);
  // The seam list of a shape: its own, else the one stored with its mesh.
  const std::vector<int>& seamsOf(Materialy_Ornament& shape);
  void resetStrips();

  bool started_ = false;
};

}  // namespace glz
