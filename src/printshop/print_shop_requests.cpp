// PrintShop as the print service client: the design sent through the
// portal's relay, prices asked by the design's uuid, the design's page and
// the checkout opened in the browser.
#include <fmt/format.h>

#include <cmath>

#include "platform/core/log.h"
#include "platform/desktop/desktop.h"
#include "platform/jobs/jobs.h"
#include "platform/net/www.h"
#include "platform/render/texture.h"
#include "platform/settings/settings.h"
#include "platform/text/text_mesh.h"
#include "printshop/print_answers.h"
#include "printshop/print_package.h"
#include "printshop/print_shop.h"
#include "text/text_manager.h"

namespace glz {
namespace {

std::string trimmedBase(std::string_view key) {
  std::string base = Settings::get(key);
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base;
}

// "http://host:8470/x" -> "host".
std::string hostOf(std::string_view url) {
  const size_t scheme = url.find("://");
  if (scheme != std::string_view::npos) url.remove_prefix(scheme + 3);
  // A bare "host" has no delimiter, so the search gives npos and substr takes all that is left.
  const size_t end = url.find_first_of(":/?#");
  return std::string(url.substr(0, end));
}

}  // namespace

std::string PrintShop::portalBase() { return trimmedBase("portal.base_url"); }
std::string PrintShop::serviceBase() { return trimmedBase("print.base_url"); }

// Builds the multipart body that uploadRoutine posts. The OBJ and MTL parts are added even when
// empty, while the two pictures go in if they hold bytes, so a model upload may carry neither.
WWWForm PrintShop::designForm(const DesignFiles& files) const {
  WWWForm form;
  form.addField("name", hostOf(portalBase()));
  form.addField("unit", "cm");
  form.addField("materials", "color_plastic");
  form.addBinaryData("Material", files.mtl, "design.mtl");
  form.addBinaryData("Obiekt", files.obj, "design.obj");
  if (!files.jpg.empty()) form.addBinaryData("Tekstura", files.jpg, "design.jpg");
  if (!files.logoJpg.empty()) form.addBinaryData("TeksturaLogo", files.logoJpg, "design_logo.jpg");
  form.setMultipart(true);
  return form;
}

// An id the text manager does not know clears the label, so the previous stage's text does not
// linger.
void PrintShop::setUploadingText(const char* textId) {
  if (!UploadingText) return;
  const auto text = TextManager::GetStringByID(textId);
  UploadingText->text = text ? *text : std::string();
}

void PrintShop::OnBeginUpload() { setUploadingText("ID_PRINT_UPLOADING"); }

void PrintShop::UploadModel() {
  Log::info("UploadModel");
  if (ProgressValue) ProgressValue->text.clear();
  // The work starts half a second later through the underscored method of the same name, which
  // starts uploadRoutine with its own kind. The texture and web entries follow the same pattern.
  invoke("_UploadModel", 0.5f);
}

void PrintShop::UploadTexture() {
  Log::info("UploadTexture");
  if (ProgressValue) ProgressValue->text.clear();
  invoke("_UploadTexture", 0.5f);
}

void PrintShop::UploadDesignWeb() {
  Log::info("UploadDesignWeb");
  if (ProgressValue) ProgressValue->text.clear();
  invoke("_UploadDesignWeb", 0.5f);
}

void PrintShop::_UploadModel() {
  Log::info("_UploadModel");
  startRoutine("Upload", uploadRoutine(UploadKind::Model));
}

void PrintShop::_UploadTexture() {
  Log::info("_UploadTexture");
  startRoutine("Upload", uploadRoutine(UploadKind::Texture));
}

void PrintShop::_UploadDesignWeb() {
  Log::info("_UploadDesignWeb");
  startRoutine("Upload", uploadRoutine(UploadKind::Web));
}

// The whole upload as one coroutine: read the scene, build the package on a worker, post the
// files, then store the uuid from the answer. Failures found along the way go through `failed`,
// which fills last_error before it emits, so a listener can read the reason. Web has no signals of
// its own and reports through the texture pair.
Routine PrintShop::uploadRoutine(UploadKind kind) {
  auto failed = [this, kind](std::string why) {
    last_error = std::move(why);
    Log::error("PrintShop: the upload failed: " + last_error);
    if (kind == UploadKind::Model) onUploadModelFailed.emit();
    else onUploadTextureFailed.emit();
  };
  // Two frames draw the uploading page before the package is built.
  co_await endOfFrame();
  co_await endOfFrame();

  const PrintModel model = sceneModel();
  std::shared_ptr<Texture2D> colours;
  // The colours are read back for Texture and Web; a Model upload leaves the pointer null, and
  // designSource is then given null.
  if (kind != UploadKind::Model) colours = readColours();
  if (!model.mesh) {
    failed("there is no pot mesh to export");
    co_return;
  }
  if (kind != UploadKind::Model && !colours) {
    failed("the colour picture cannot be read");
    co_return;
  }
  if (kind == UploadKind::Model) Log::info("CreateModelZIP");
  // The OBJ text, the pictures and the archive take tens of milliseconds:
  // a worker builds them from copies while the uploading page keeps drawing.
  struct Built {
    DesignFiles files;
    std::optional<std::vector<uint8_t>> zip;
  };
  // True for Web as well as Texture, so a web upload is packed with its pictures and its archive
  // replaces texture_zip.
  const bool texture = kind != UploadKind::Model;
  // Shared between this coroutine and the job's completion callback. The inner optional stays
  // empty until the callback has stored a result, which is how a job that delivered nothing is
  // told apart below.
  auto built = std::make_shared<std::optional<Built>>();
  auto job = Jobs::run(
      [source = designSource(model, colours.get()), texture] {
        Built b;
        b.files = filesOf(source);
        b.zip = zipOf(b.files, texture);
        return b;
      },
      [built](Built b) { *built = std::move(b); });
  co_await *job;
  // Two cases end here: the job delivered no result, or it did but zipOf made no archive. The
  // job's own error text is added when there is one.
  if (!*built || !(*built)->zip) {
    failed(job->error().empty() ? "the package could not be built" : "the package could not be built: " + job->error());
    co_return;
  }
  (texture ? texture_zip : model_zip) = std::move(*(*built)->zip);
  // The archive has been moved out by now; the loose files are taken from the same result, because
  // the form posts them rather than the archive.
  const DesignFiles files = std::move((*built)->files);

  Log::info("UploadWeb");
  OnBeginUpload();
  const std::string base = portalBase();
  if (base.empty()) {
    failed("portal.base_url is not set");
    co_return;
  }
  auto www = WWW::post(base + "/GlazelyShop/upload_sculpteo.php", designForm(files));
  bool processing = false;
  while (!www->isDone()) {
    // The text changes once the rounded progress reaches 99: at 0.99 the product is 98.01 and
    // rounds to 98, at 0.995 it is 98.505 and rounds to 99. The flag keeps the text from being set
    // again in later frames while the server works on its answer.
    if (!processing && std::lround(www->uploadProgress() * 99.0f) > 98) {
      processing = true;
      setUploadingText("ID_PRINT_PROCESSING");
    }
    co_await nextFrame();
  }
  if (!www->error().empty()) Log::info("Error = " + www->error());
  if (!www->text().empty()) Log::info("Text = " + www->text());
  std::optional<std::string> uuid;
  // The answer is parsed when the transfer itself succeeded. If no uuid results, uploaded_uuid
  // keeps its former value.
  if (www->error().empty()) uuid = print_answers::parseUploadUuid(www->text());
  if (uuid) uploaded_uuid = *uuid;

  // Model never opens the page, and Texture does so when this answer brought a uuid. Web calls
  // OpenDesignPage whatever came, and that call refuses when no uuid is stored.
  if (kind == UploadKind::Web || (kind == UploadKind::Texture && uuid)) {
    if (!OpenDesignPage()) Log::info("no json no uid");
  }
  if (uuid) {
    // Cleared before the signal, so listeners do not find the reason of an earlier failure.
    last_error.clear();
    if (kind == UploadKind::Model) onUploadModelSuccessful.emit();
    else onUploadTextureSuccessful.emit();
  } else {
    failed(!www->error().empty() ? www->error() : "the answer holds no design uuid");
  }
  co_await nextFrame();
}

bool PrintShop::OpenDesignPage() {
  if (uploaded_uuid.empty()) return false;
  const std::string page = serviceBase() + "/gallery/design/ext/" + uploaded_uuid;
  Log::info("Going to " + page);
  Desktop::openUrl(page);
  return true;
}

void PrintShop::GetPrice(float size) {
  // price_loader marks a request in flight. A call made meanwhile is dropped, not queued, so a
  // size picked during that time has to be asked for again.
  if (price_loader || uploaded_uuid.empty()) return;
  price_loader = true;
  startRoutine("Price", priceRoutine(uploaded_uuid, size));
}

// The uuid is taken by value: the coroutine outlives the call, and a later upload may change
// uploaded_uuid while the request waits.
Routine PrintShop::priceRoutine(std::string uuid, float size) {
  WWWForm form;
  form.addField("uuid", uuid);
  form.addField("scale", print_answers::scaleText(size));
  auto www = WWW::post(serviceBase() + "/en/api/design/3D/price_by_uuid/", form);
  co_await *www;
  // An error or an empty answer emits nothing, so a listener must not count on a reply to each
  // request.
  if (!www->error().empty()) Log::info("www.error = " + www->error());
  else if (!www->text().empty()) onPriceRecived.emit(www->text());
  // Reached after success and failure alike; without it GetPrice would refuse all further
  // requests.
  price_loader = false;
}

// Needs a uuid from an earlier upload. The scale in the address is print_scale at the moment of
// the call.
void PrintShop::GoToCheckout() {
  if (uploaded_uuid.empty()) {
    Log::info("PrintShop: no design uploaded; no checkout");
    return;
  }
  Desktop::openUrl(serviceBase() + "/en/embed/redirect/" + uploaded_uuid +
                   "?affiliate=glazely&click=cart&scale=" + print_answers::checkoutScaleText(print_scale));
}

void PrintShop::OnUploadSuccessful() {
  // Exact comparison works because 0.5, 1.0 and 1.5 have exact float forms; a scale of another
  // value logs nothing.
  if (print_scale == 0.5f) Log::info("Drukarnia wyslany - maly");
  else if (print_scale == 1.0f) Log::info("Drukarnia wyslany - sredni");
  else if (print_scale == 1.5f) Log::info("Drukarnia wyslany - duzy");
}

}  // namespace glz
