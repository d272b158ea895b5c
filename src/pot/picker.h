#pragma once
// Picker: the pot controller of the workshop, the component that scene data
// and the menu's messages name. It is composed of
//   PotModel      the working record (shape, handle, clay and firing, bands,
//                 strips, undo histories) — the one place the pot's state lives;
//   ShapingTool   the finger on the spinning clay;
//   PaintingTool  paint and pattern strokes on the fired pot;
// and shows the model on its rig (control points, mesh, colour texture, strip
// quads) through pot_look. It also runs the attract animation and the morphs
// to a new pot, and saves and restores the working pot in the preferences
// store ("TempDzban").
//
// Files: picker.cpp (modes, shaping, morphs, showing the model),
// picker_painting.cpp (the painting step, undo, the all-black test, firing),
// picker_store.cpp (saving, loading, the start-up restore, pause and quit).
//
// Conventions of the scene: the wheel axis is the world y axis (the shaping
// step measures the finger's distance from the plane x = 0); the touch surface
// is a collider on this object; control point 0 is the base.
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
#include "pot/painting_tool.h"
#include "pot/picker_modes.h"
#include "controls/selector_ports.h"
#include "pot/pot_look.h"
#include "pot/pot_model.h"
#include "pot/pot_shape_port.h"
#include "pot/shape_history.h"
#include "pot/shaping_tool.h"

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
  static constexpr int kColorTextureWidth = PotModel::kColourColumns;
  static constexpr int kColorTextureHeight = PotModel::kColourRows;
  static constexpr int kMarkerHeight = 32;
  static constexpr float kMinScale = ShapingTool::kMinScale;
  static constexpr float kMaxScale = ShapingTool::kMaxScale;
  // Seconds of a reset morph and of the morph back from the attract animation.
  static constexpr float kMorphSeconds = 1.5f;
  // Seconds between two attract steps.
  static constexpr float kDemoStep = 0.5f;
  // Wheel speed factors per mode.
  static constexpr float kWheelIdle = 1.0f;
  static constexpr float kWheelShaping = 16.0f;
  static constexpr float kWheelPainting = 0.2f;
  static constexpr float kPaintBlend = PaintingTool::kPaintBlend;
  static constexpr size_t kHistoryLimit = PotModel::kHistoryLimit;
  // Layer of the collider around the pot that painting touches hit.
  static constexpr int kPaintLayer = 8;
  // Strips per world unit of a generated pot shape: its seven control points
  // are 0.9 x height_control apart, so at full height the 32 strips of the
  // decoration cover 5.4 units (less height shows fewer of them).
  static constexpr float kStripsPerUnit = 32.0f / 5.4f;
  // The mail pot used when the portal's answer is no pot record.
  static constexpr const char* kWebFallbackPot = "_emails/English/mail 20 MedievalPicnic/dzbanek";

  // ---- life cycle ----
  void awake() override;
  void start() override;
  void update() override;
  void onApplicationPause(bool paused) override;
  void onApplicationQuit() override;

  // ---- the model and its views ----
  PotModel& model() { return model_; }
  const PotModel& model() const { return model_; }
  // Shows the model's shape (control points, shadow, texture mapping), bands
  // or strips on the rig; the tools call these after each change.
  void showShape();
  void showBands();
  void showStrips();
  // Shape edits that show at once (tests, tools, the console).
  void setHeight(float height);
  void setScale(int i, const Vector3& s);
  Vector3 scaleOf(int i) const { return model_.scale(i); }
  float heightControl() const { return model_.height(); }
  float heightTarget() const { return model_.heightTarget(); }

  // ---- modes ----
  ToolMode toolMode() const { return tool_mode; }
  void ActivateMode(ToolMode new_mode) { tool_mode = new_mode; }
  MalowanieMode paintMode() const { return malowanie_mode; }
  void setPaintMode(MalowanieMode mode) { malowanie_mode = mode; }
  bool demoMode() const { return demo_mode; }
  bool fired() const { return wypalony; }

  // ---- shaping ----
  // Starts a new pot (or, painting, clears the decoration); `instant` puts a
  // new random pot on at once and clears everything.
  void Reset(bool instant) override;
  void makeRandomDzbanek(bool instant);
  void makeRandomDzbanekDemo(bool instant);
  void EnableDemoMode(bool onoff);
  void DemoMode();
  void HeightFix(float height);
  // One easing step of the height, then the shape shown.
  void UpdateHeight();
  // The decoration's mapping onto the pot for its height.
  void UpdateTextures();
  // One shaping step: the finger's ray against the touch surface.
  void Gniecenie();
  // The shaping step for a touch-surface hit at world point p.
  void GniecenieHit(const Vector3& p);
  ShapingTool& shaping() { return shaping_; }
  // Undo and redo of shaping strokes (a stroke: one touch on the clay from
  // press to release). They put the shape back at once and store the working
  // pot with its history, so both survive a restart.
  bool UndoStroke();
  bool RedoStroke();
  const ShapeHistory& strokes() const { return strokes_; }
  void SetMesh(Materialy_Ornament* shape);
  void ChangeMesh() override { SetMesh(new_ornament); }

  // ---- storing and restoring (picker_store.cpp) ----
  // The working record's ids, strips, histories and slot (the shape and bands
  // as of the last save or load); null before the pot controller started.
  DzbanekSave* getSave() override { return started_ || has_record_ ? &model_.header() : nullptr; }
  void Save() override;
  void Load(std::string_view name) override;
  // Start-up: drops a working pot the last run did not save, then loads it
  // or starts a new one.
  void RestoreWorkingPot();
  // Called every frame: commits the working pot to the store when a stroke
  // (a finger held while shaping or painting) ends, and every few seconds of
  // a long one, so a crash loses at most that much work.
  void keepWorkingPot(float now);
  // Debug console: makes the portal pot named by WebSave the working pot in
  // creation stage `mode` and reloads the workshop (routine "LoadFromWeb").
  void LoadWebDznan(int mode);
  Routine LoadFromWeb(int mode);
  void setWebSave(std::string name) { WebSave = std::move(name); }

  // ---- decoration (picker_painting.cpp) ----
  void SetBandColor(int band, const Color& color);
  // Selects a paint, pattern or handle shape (none: nothing selected).
  void SetZnaczek(Materialy* item, bool clear_memory);
  Materialy* selectedItem() const { return painting_.selected(); }
  void ClearMarker();
  bool markerLit() const { return painting_.markerLit(); }
  // Every strip empty and every band ClearColor.
  void ClearDecoration();
  // Fired (true) or unfired clay look.
  void Wypal(bool mode);
  // Painting step, every frame in tool mode Malowanie.
  void MalowanieStep();
  // The item selector chose an item: a clay while shaping, else a paint,
  // pattern or handle shape.
  void onSelectorButton(Materialy* selection) override;
  void SetGlinka(Materialy* clay);
  // The selector leaves: the brush memory needs no clearing.
  void ClearMemory() override {}
  // Blends colour rows pos_y and pos_y + 1 (one band) toward the selected paint.
  void PasteFarbe(int pos_y);
  // Highlights `height` marker rows from pos_y (one when height is 0).
  void PasteMarker(int pos_y, int height);
  // Stamps the selected pattern into the record on strips pos_y .. pos_y +
  // Height - 1 (only the rows that land on a strip) and shows it.
  void PasteTexture(int pos_y);
  void UpdateHistorieMalowania();
  // Snapshot of the strips for undo, before the stamp at id_paska.
  void UpdateHistorieWzorkow(int id_paska);
  void UndoFarbe();
  void UndoWzorek();
  // The painted height of the pot is all near-black grey.
  bool isWholeBlack();
  bool usedThreeColours() const { return painting_.usedThreeColours(); }
  const PaintingTool& painting() const { return painting_; }
  // Draws the fired surface variant of the selected clay into the record.
  void LosujBumpa();

  // ---- the arithmetic of the painting step ----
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

  // ---- catalogue ----
  Materialy* findItem(int id) const;
  // The clay a new pot gets (the catalogue's default clay, id 11).
  Materialy* DefaultGlina() const;
  Materialy* clay() const { return wybrana_glina; }
  void setCatalogue(Catalogue* catalogue) { Katalog = catalogue; }

  // ---- the rig, as the scene links it ----
  const std::vector<Transform*>& controlPoints() const { return PunktyKontrolne; }
  MeshRenderer* surface() const { return MeshZFreezowany; }
  const std::vector<Renderer*>& stripes() const { return Stripes; }
  const std::shared_ptr<Texture2D>& colourTexture() const { return TeksturaKolorow; }
  const std::shared_ptr<Texture2D>& markerTexture() const { return TeksturaMarkera; }
  GameObject* clayQuad() const { return GlinaMaterial; }
  Transform* shadow() const { return Shadow; }
  float shadowSlope() const { return ShadowNachylenie; }
  float shadowOffset() const { return ShadowOffset; }
  const std::shared_ptr<Texture>& unfiredBump() const { return ModelowanieBump; }
  const Color& clearColour() const { return ClearColor; }
  // What an unpainted band holds; every band is cleared to it.
  void setClearColour(const Color& c);
  const std::string& webSave() const { return WebSave; }
  // Where a reset or attract morph is heading.
  const std::vector<Vector3>& morphTargetScales() const { return reset_scales_random; }
  float morphTargetHeight() const { return reset_height_random; }
  int demoControlPoint() const { return demo_ctrl_point; }
  // The bake rig hands over the decoration layout when the scene wakes.
  void linkDecorationLayout(std::vector<Renderer*> strips, GameObject* clayQuad);

private:
  void morphStep(float heightFactor, float scaleFactor);
  void setWheelTarget(float target);
  void shapesChanged();  // order preview re-scores shape and paint
  void requestBake();
  Material* glinaMaterial();
  PotRig rig();
  void showLoadedClay();

  // ---- scene links and values ----
  SkinnedMeshRenderer* MeshFilterDzbanka = nullptr;  // the pot's skinned-mesh renderer
  MeshRenderer* MeshZFreezowany = nullptr;           // the deformed pot: material 0 surface, 1 logo area
  Materialy_Ornament* MeshDefaultowy = nullptr;      // the plain pot shape
  float ShadowNachylenie = 1;
  float ShadowOffset = 0;
  Transform* Shadow = nullptr;                       // its renderer's material is scaled
  std::vector<Transform*> PunktyKontrolne;           // 7 control points, base first
  std::vector<Renderer*> Stripes;                    // 32 pattern strips, strip 0 at the rim
  std::shared_ptr<Texture2D> TeksturaKolorow;        // painted bands; made here when not set
  std::shared_ptr<Texture2D> TeksturaMarkera;        // strip highlight; made here when not set
  std::shared_ptr<Texture> ModelowanieBump;          // bump map of the unfired pot
  GameObject* GlinaMaterial = nullptr;               // its renderer shows the clay texture
  Color ClearColor = Color::white();
  // The catalogue the pot's clay and shape ids are looked up in.
  Catalogue* Katalog = nullptr;
  std::string WebSave;

  // ---- state ----
  PotModel model_;
  ShapingTool shaping_;
  ShapeHistory strokes_;
  PaintingTool painting_;
  ToolMode tool_mode = ToolMode::None;
  MalowanieMode malowanie_mode = MalowanieMode::None;
  bool demo_mode = false;
  bool wypalony = false;                      // the pot is shown fired (see Wypal)
  Materialy* wybrana_glina = nullptr;         // selected clay
  Materialy_Ornament* new_ornament = nullptr; // the shape the wheel's swap puts on
  Color default_specular_color{0.5f, 0.5f, 0.5f, 1};
  float default_specular_shines = 0.078f;

  // The morphs: a reset to a new random pot, the attract animation and the
  // way back from it.
  float reset_start_time = 0;
  std::vector<Vector3> reset_scales_random;
  float reset_height_random = 0;
  float demo_timer = 0;
  int demo_ctrl_point = 0;
  std::optional<DzbanekSave> unDemo_save;
  float undemo_time = 0;

  bool has_record_ = false;
  bool started_ = false;
  bool stroke_on_ = false;
  float stroke_saved_at_ = 0;
  bool finger_down_ = false;        // the shaping pointer was held last frame
  bool finger_on_control_ = false;  // and its touch began on a control
  bool on_clay_ = false;            // this frame the shaping finger met the clay
  bool clay_cued_ = false;          // ... as the sound cues last heard it

  // One frame of the tools; update() wraps it to tell the sound cues when
  // the finger comes onto the clay and leaves it, whichever way it returns.
  void step();

  ShapeSnapshot shapeNow() const;
  void applyShape(const ShapeSnapshot& shape);
  // The stroke history under its key, beside the working pot.
  void storeStrokes();
  void forgetStrokes();
};

}  // namespace glz
