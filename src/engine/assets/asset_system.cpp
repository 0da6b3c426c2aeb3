#include "engine/assets/asset_system.h"

#include <algorithm>

#include "engine/assets/bundle.h"
#include "engine/assets/content.h"
#include "engine/assets/fetch.h"
#include "engine/base/log.h"
#include "engine/templates/library.h"

namespace engine {

namespace detail {

struct ProvideOperation {
  BundleLocation location;
  BundleProvider* provider = nullptr;
  std::string key;
  int refs = 0;
  int startFrame = 0;
  bool done = false;
  bool success = false;
  std::string error;
  std::shared_ptr<BundleResource> resource;
  std::function<float()> progress;
  std::function<DownloadStatus()> status;
  std::function<bool()> waitForCompletion;
  std::vector<std::weak_ptr<LoadOperation>> dependents;
};

enum Kind { kInitialize, kTemplate, kInstance, kScene };

struct LoadOperation {
  Kind kind = kTemplate;
  std::string address;
  AssetEntry entry;
  std::shared_ptr<ProvideOperation> bundle;  // a template's bundle, when it is in one
  std::shared_ptr<LoadOperation> source;     // the template load of an instantiation or a scene
  Ref<Transform> parent;
  bool hasParent = false;
  bool activateOnLoad = false;
  int refs = 1;
  int startFrame = 0;
  bool done = false;
  bool posted = false;
  AsyncStatus status = AsyncStatus::None;
  std::string error;
  Ref<Object> result;    // the template, or the instance
  Ref<Object> instance;  // an activated scene's root
  std::vector<std::function<void(const AssetHandle&)>> completed;
  std::vector<std::weak_ptr<LoadOperation>> dependents;
};

}  // namespace detail

using detail::LoadOperation;
using detail::ProvideOperation;

// ---- Handles -------------------------------------------------------------------------------------------

namespace {
const std::string kNoError;
// A wait that gives up: each pass fetches until one request ends, so this bounds retries, not time.
constexpr int kMaxWaitPasses = 1000;
}  // namespace

float DownloadStatus::Percent() const {
  if (totalBytes == 0) return isDone ? 1.0f : 0.0f;
  return std::min(1.0f, static_cast<float>(downloadedBytes) / static_cast<float>(totalBytes));
}

bool AssetHandle::isDone() const { return operation_ && operation_->done; }
AsyncStatus AssetHandle::status() const { return operation_ ? operation_->status : AsyncStatus::None; }
const std::string& AssetHandle::error() const { return operation_ ? operation_->error : kNoError; }
Object* AssetHandle::result() const { return operation_ ? operation_->result.get() : nullptr; }

namespace {
// The template load under an instantiation or a scene.
const LoadOperation* TemplateLoad(const LoadOperation* operation) {
  while (operation && operation->source) operation = operation->source.get();
  return operation;
}
}  // namespace

float AssetHandle::percentComplete() const {
  if (!operation_) return 0;
  if (operation_->done) return 1;
  const LoadOperation* load = TemplateLoad(operation_.get());
  if (load->done) return 0.99f;
  if (load->bundle && load->bundle->progress) return std::min(0.99f, load->bundle->progress());
  return 0;
}

DownloadStatus AssetHandle::downloadStatus() const {
  const LoadOperation* load = TemplateLoad(operation_.get());
  if (load && load->bundle && load->bundle->status) return load->bundle->status();
  return DownloadStatus{0, 0, isDone()};
}

void AssetHandle::OnCompleted(std::function<void(const AssetHandle&)> handler) const {
  if (!operation_) return;
  if (operation_->done) {
    World::Current().Post([handle = *this, handler = std::move(handler)] { handler(handle); });
  } else {
    operation_->completed.push_back(std::move(handler));
  }
}

WaitAwaiter AssetHandle::Wait() const {
  return Until([operation = operation_] { return !operation || operation->done; });
}

bool AssetHandle::WaitForCompletion() const {
  if (!operation_) return false;
  return AssetSystem::Current().WaitFor(operation_);
}

// ---- Provide handles -----------------------------------------------------------------------------------

const BundleLocation& ProvideHandle::location() const {
  static const BundleLocation kNone;
  auto operation = operation_.lock();
  return operation ? operation->location : kNone;
}

std::string ProvideHandle::ResolveInternalId() const {
  auto operation = operation_.lock();
  return operation && assets_ ? assets_->ResolvePath(operation->location) : std::string();
}

void ProvideHandle::SetProgressCallback(std::function<float()> callback) const {
  if (auto operation = operation_.lock()) operation->progress = std::move(callback);
}

void ProvideHandle::SetDownloadStatusCallback(std::function<DownloadStatus()> callback) const {
  if (auto operation = operation_.lock()) operation->status = std::move(callback);
}

void ProvideHandle::SetWaitForCompletionCallback(std::function<bool()> callback) const {
  if (auto operation = operation_.lock()) operation->waitForCompletion = std::move(callback);
}

void ProvideHandle::Complete(std::shared_ptr<BundleResource> resource, bool success,
                             std::string error) const {
  auto operation = operation_.lock();
  if (!operation || operation->done) return;
  operation->done = true;
  operation->success = success;
  operation->resource = std::move(resource);
  operation->error = std::move(error);
  if (assets_) assets_->ProvideCompleted(operation);
}

bool ProvideHandle::isCompleted() const {
  auto operation = operation_.lock();
  return operation && operation->done;
}

// ---- The system ----------------------------------------------------------------------------------------

AssetSystem::AssetSystem(World& world) : world_(world) {
  world.System<Fetcher>();  // its transfers move on before the receivers watch them
  providers_[std::string(BundleProvider::kId)] = std::make_unique<BundleProvider>();
  world.OnPhase(Phase::FrameStart, [this] {
    const float delta = world_.clocks().unscaledDeltaTime;
    std::erase_if(receivers_, [](const auto& r) { return r.expired(); });
    for (const auto& weak : std::vector(receivers_)) {
      if (auto receiver = weak.lock()) receiver->Update(delta);
    }
  });
}

AssetSystem::~AssetSystem() {
  // Handlers may hold handles of their own operations: drop them so that nothing keeps itself alive.
  for (const auto& weak : live_) {
    if (auto operation = weak.lock()) operation->completed.clear();
  }
  for (auto& [key, bundle] : bundles_) {
    bundle->progress = nullptr;
    bundle->status = nullptr;
    bundle->waitForCompletion = nullptr;
  }
  for (const auto& [id, mount] : std::map(mounts_)) Unmount(id);
}

void AssetSystem::Configure(AssetSettings settings) { settings_ = std::move(settings); }

Content& AssetSystem::content() const { return settings_.content ? *settings_.content : Content::Game(); }

void AssetSystem::RegisterProvider(std::string id, std::unique_ptr<BundleProvider> provider) {
  providers_[std::move(id)] = std::move(provider);
}

void AssetSystem::SetCatalogue(Catalogue catalogue) { catalogue_ = std::move(catalogue); }

std::string AssetSystem::ResolvePath(const BundleLocation& location) const {
  const std::string& root = settings_.bundleRoot;
  if (IsWebAddress(root)) {
    std::string base = root;
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + "/" + location.path;
  }
  return (std::filesystem::path(root) / location.path).generic_string();
}

void AssetSystem::AddUpdateReceiver(std::weak_ptr<UpdateReceiver> receiver) {
  receivers_.push_back(std::move(receiver));
}

void AssetSystem::RemoveUpdateReceiver(const UpdateReceiver* receiver) {
  std::erase_if(receivers_, [receiver](const auto& r) {
    auto locked = r.lock();
    return !locked || locked.get() == receiver;
  });
}

AssetSystem::Operation AssetSystem::Make(int kind, std::string address) {
  auto operation = std::make_shared<LoadOperation>();
  operation->kind = static_cast<detail::Kind>(kind);
  operation->address = std::move(address);
  operation->startFrame = world_.clocks().frameCount;
  std::erase_if(live_, [](const auto& w) { return w.expired(); });
  live_.push_back(operation);
  return operation;
}

AssetHandle AssetSystem::InitializeAsync() {
  Operation operation = Make(detail::kInitialize, std::string(kCatalogueFile));
  Advance(operation);
  return AssetHandle(operation);
}

AssetHandle AssetSystem::LoadAsync(std::string_view address) {
  if (auto it = templates_.find(address); it != templates_.end()) {
    ++it->second->refs;
    return AssetHandle(it->second);
  }
  Operation operation = Make(detail::kTemplate, std::string(address));
  const AssetEntry* entry = catalogue_.FindAsset(address);
  if (!entry) {
    operation->error = fmt::format("no asset at the address {}: the catalogue does not hold it", address);
  } else {
    operation->entry = *entry;
    templates_[operation->address] = operation;
    if (!entry->bundle.empty()) {
      const BundleLocation* location = catalogue_.FindBundle(entry->bundle);
      if (!location) {
        operation->error = fmt::format("the catalogue has no bundle {} for {}", entry->bundle, address);
      } else {
        operation->bundle = AcquireBundle(*location);
        operation->bundle->dependents.push_back(operation);
      }
    }
  }
  Advance(operation);
  return AssetHandle(operation);
}

AssetHandle AssetSystem::InstantiateAsync(std::string_view address, Transform* parent) {
  Operation operation = Make(detail::kInstance, std::string(address));
  operation->parent = parent;
  operation->hasParent = parent != nullptr;
  operation->source = LoadAsync(address).operation_;
  operation->source->dependents.push_back(operation);
  Advance(operation);
  return AssetHandle(operation);
}

AssetHandle AssetSystem::LoadSceneAsync(std::string_view address, bool activateOnLoad) {
  Operation operation = Make(detail::kScene, std::string(address));
  operation->activateOnLoad = activateOnLoad;
  operation->source = LoadAsync(address).operation_;
  operation->source->dependents.push_back(operation);
  Advance(operation);
  return AssetHandle(operation);
}

AssetSystem::Provide AssetSystem::AcquireBundle(const BundleLocation& location) {
  auto found = providers_.find(location.provider);
  BundleProvider* provider = found == providers_.end() ? nullptr : found->second.get();
  const std::string key = provider ? provider->CacheKey(location) : "?" + location.name;
  if (auto it = bundles_.find(key); it != bundles_.end()) {
    ++it->second->refs;
    return it->second;
  }
  auto bundle = std::make_shared<ProvideOperation>();
  bundle->location = location;
  bundle->provider = provider;
  bundle->key = key;
  bundle->refs = 1;
  bundle->startFrame = world_.clocks().frameCount;
  bundles_[key] = bundle;
  ProvideHandle handle(bundle, this);
  if (!provider) {
    handle.Complete(nullptr, false,
                    fmt::format("no bundle provider {} for {}", location.provider, location.name));
  } else {
    provider->Provide(handle);
  }
  return bundle;
}

void AssetSystem::ProvideCompleted(const Provide& bundle) {
  // A failed fetch is forgotten, so that a later load tries again.
  if (!bundle->success) {
    if (auto it = bundles_.find(bundle->key); it != bundles_.end() && it->second == bundle)
      bundles_.erase(it);
  }
  for (const auto& weak : std::vector(bundle->dependents)) {
    if (auto operation = weak.lock()) Advance(operation);
  }
}

void AssetSystem::Advance(const Operation& operation) {
  if (operation->done || operation->posted || operation->refs <= 0) return;
  if (operation->bundle && !operation->bundle->done) return;
  if (operation->source && !operation->source->done) return;
  if (world_.clocks().frameCount > operation->startFrame) {
    Finish(operation);
    return;
  }
  // Results arrive on a later frame than their request.
  operation->posted = true;
  world_.Post([this, operation, alive = std::weak_ptr<int>(alive_)] {
    if (alive.expired()) return;
    operation->posted = false;
    if (operation->refs > 0) Finish(operation);
  });
}

void AssetSystem::Finish(const Operation& operation) {
  if (operation->done) return;
  switch (operation->kind) {
    case detail::kInitialize: {
      Catalogue catalogue;
      std::string error;
      auto text = content().Read(kCatalogueFile);
      if (!text) {
        Fail(operation, "the content has no asset catalogue", true);
      } else if (!catalogue.Read(*text, std::string(kCatalogueFile), error)) {
        Fail(operation, error, true);
      } else {
        catalogue_ = std::move(catalogue);
        Succeed(operation, nullptr);
      }
      return;
    }
    case detail::kTemplate: FinishTemplate(operation); return;
    case detail::kInstance: FinishInstance(operation); return;
    case detail::kScene:
      if (operation->source->status != AsyncStatus::Succeeded) {
        Fail(operation, operation->source->error, false);
        return;
      }
      Succeed(operation, operation->source->result.get());
      if (operation->activateOnLoad) ActivateScene(AssetHandle(operation));
      return;
  }
}

void AssetSystem::FinishTemplate(const Operation& operation) {
  if (!operation->error.empty()) {
    Fail(operation, operation->error, true);
    return;
  }
  Object* result = nullptr;
  std::string error;
  if (const Provide& bundle = operation->bundle) {
    if (!bundle->success) {
      error = bundle->error;
    } else {
      std::shared_ptr<Bundle> loaded = bundle->resource ? bundle->resource->GetAssetBundle() : nullptr;
      if (!loaded || !loaded->loaded()) {
        error = fmt::format("the bundle {} did not load", bundle->location.name);
      } else {
        result = LoadFromBundle(*loaded, operation->entry, error);
      }
    }
  } else if (TemplateLibrary* library = TemplateLibrary::Current()) {
    result = library->Get(operation->entry.templateName);
    if (!result) error = fmt::format("the template {} does not build", operation->entry.templateName);
  } else {
    error = "no template library is open";
  }
  if (result) {
    Succeed(operation, result);
  } else {
    Fail(operation, error, true);
  }
}

void AssetSystem::FinishInstance(const Operation& operation) {
  const Operation& source = operation->source;
  if (source->status != AsyncStatus::Succeeded || !source->result) {
    Fail(operation, source->error.empty() ? "the template is gone" : source->error, false);
    return;
  }
  if (operation->hasParent && !operation->parent) {
    Fail(operation, fmt::format("the parent for an instance of {} is gone", operation->address), true);
    return;
  }
  Object& instance = world_.Instantiate(*source->result, operation->parent.get());
  instances_[instance.life()->id] = operation;
  Succeed(operation, &instance);
}

Object* AssetSystem::ActivateScene(const AssetHandle& scene, bool replaceCurrent) {
  const Operation& operation = scene.operation_;
  if (!operation || operation->kind != detail::kScene || operation->status != AsyncStatus::Succeeded ||
      !operation->result) {
    LogError("cannot activate the scene {}: it has not loaded", operation ? operation->address : "");
    return nullptr;
  }
  if (operation->instance) return operation->instance.get();
  if (replaceCurrent) world_.UnloadScene();
  Object& root = world_.Instantiate(*operation->result);
  operation->instance = &root;
  return &root;
}

void AssetSystem::Succeed(const Operation& operation, Object* result) {
  operation->status = AsyncStatus::Succeeded;
  operation->result = result;
  Complete(operation);
}

void AssetSystem::Fail(const Operation& operation, std::string error, bool log) {
  operation->status = AsyncStatus::Failed;
  operation->error = std::move(error);
  if (log) LogError("cannot load {}: {}", operation->address, operation->error);
  // A failed load is forgotten, so that a later load tries again.
  if (operation->kind == detail::kTemplate) {
    if (auto it = templates_.find(operation->address); it != templates_.end() && it->second == operation)
      templates_.erase(it);
  }
  Complete(operation);
}

void AssetSystem::Complete(const Operation& operation) {
  operation->done = true;
  const AssetHandle handle(operation);
  auto handlers = std::move(operation->completed);
  operation->completed.clear();
  for (auto& handler : handlers) {
    try {
      handler(handle);
    } catch (const std::exception& e) {
      LogError("a handler of the load of {} failed: {}", operation->address, e.what());
    }
  }
  for (const auto& weak : std::vector(operation->dependents)) {
    if (auto dependent = weak.lock()) Advance(dependent);
  }
}

bool AssetSystem::WaitFor(const Operation& operation) {
  for (int pass = 0; !operation->done && operation->refs > 0 && pass < kMaxWaitPasses; ++pass) {
    if (operation->source && !operation->source->done) {
      if (!WaitFor(operation->source)) return false;
      continue;
    }
    if (const Provide& bundle = operation->bundle; bundle && !bundle->done) {
      if (!bundle->waitForCompletion) return false;
      bundle->waitForCompletion();
      continue;
    }
    Finish(operation);
  }
  return operation->done;
}

void AssetSystem::Release(AssetHandle& handle) {
  Operation operation = std::move(handle.operation_);
  handle.operation_.reset();
  if (!operation) {
    LogError("a load was released that is not running (an empty handle)");
    return;
  }
  if (operation->refs <= 0) {
    LogError("the load of {} was released more often than it was made", operation->address);
    return;
  }
  ReleaseOperation(operation);
}

void AssetSystem::ReleaseOperation(const Operation& operation) {
  if (--operation->refs > 0) return;
  switch (operation->kind) {
    case detail::kInitialize: break;
    case detail::kTemplate:
      if (auto it = templates_.find(operation->address); it != templates_.end() && it->second == operation)
        templates_.erase(it);
      if (operation->bundle) ReleaseBundle(operation->bundle);
      break;
    case detail::kInstance:
    case detail::kScene: {
      Ref<Object>& made = operation->kind == detail::kInstance ? operation->result : operation->instance;
      if (Object* object = made.get()) {
        instances_.erase(object->life()->id);
        if (!object->destroyRequested()) world_.Destroy(*object);
      }
      ReleaseOperation(operation->source);
      break;
    }
  }
}

bool AssetSystem::ReleaseInstance(Object& instance) {
  auto it = instances_.find(instance.life()->id);
  if (it == instances_.end()) return false;
  AssetHandle handle(it->second);
  Release(handle);
  return true;
}

void AssetSystem::ReleaseBundle(const Provide& bundle) {
  if (--bundle->refs > 0) return;
  if (auto it = bundles_.find(bundle->key); it != bundles_.end() && it->second == bundle) bundles_.erase(it);
  if (bundle->provider) bundle->provider->Release(bundle->location, bundle->resource);
}

// ---- Templates from bundles ----------------------------------------------------------------------------

Object* AssetSystem::LoadFromBundle(Bundle& bundle, const AssetEntry& entry, std::string& error) {
  TemplateLibrary* library = TemplateLibrary::Current();
  if (!library) {
    error = "no template library is open";
    return nullptr;
  }
  std::string file;
  for (const std::string& f : bundle.files().List("", ".yaml")) {
    if (TemplateLibrary::NameOf(f) == entry.templateName) file = f;
  }
  if (file.empty()) {
    error = fmt::format("the bundle {} holds no template {}", bundle.name(), entry.templateName);
    return nullptr;
  }
  Content& files = content();
  auto [it, made] = mounts_.try_emplace(bundle.id());
  Mount& mount = it->second;
  if (made) {
    // The bundle's files join the content while it is loaded; the content's own copy of a file stays.
    mount.library = library;
    for (const std::string& f : bundle.files().List("", "")) {
      if (files.Has(f)) continue;
      files.Put(f, std::string(*bundle.files().Read(f)));
      mount.files.push_back(f);
    }
    bundle.OnUnloadObjects([this, id = bundle.id(), alive = std::weak_ptr<int>(alive_)] {
      if (!alive.expired()) Unmount(id);
    });
  }
  if (!library->Has(entry.templateName)) {
    library->AddFile(file);
    mount.templates.push_back(entry.templateName);
  }
  Object* result = library->Get(entry.templateName);
  if (!result)
    error = fmt::format("the template {} of the bundle {} does not build", entry.templateName, bundle.name());
  return result;
}

void AssetSystem::Unmount(uint64_t bundle) {
  auto it = mounts_.find(bundle);
  if (it == mounts_.end()) return;
  const Mount mount = std::move(it->second);
  mounts_.erase(it);
  TemplateLibrary* library = TemplateLibrary::Current();
  if (library && library == mount.library) {
    for (const std::string& name : mount.templates) library->Remove(name);
  }
  Content& files = content();
  for (const std::string& f : mount.files) files.Remove(f);
}

}  // namespace engine
