#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/draw_control.h"
#include "framework/general_obj.h"
#include "framework/general_obj_manage.h"
#include "framework/graphic.h"
#include "framework/layers.h"
#include "framework/sort_by_layer.h"
#include "framework/type_manage.h"
#include "game/play/run/mediator.h"
#include "kit/kit.h"
#include "kit/recording_backend.h"

namespace Vamt {
namespace {

using Trace = std::vector<std::string>;

// A game object that draws "<name>.png" through its layer's drawer and
// traces its updates; `script` decides what Update returns.
class Actor : public GeneralObj {
 public:
  Actor(std::string name, int drawLayer, int updateLayer, Trace* trace)
      : GeneralObj(drawLayer, updateLayer), name_(std::move(name)), trace_(trace) {}

  void Draw() override {
    if (Drawer()) Drawer()->DrawGraphWithKey(Vect<double>(1, 1), name_ + ".png", 1.0, 0.0, 0);
  }
  bool Update() override {
    if (trace_) trace_->push_back(name_);
    return script ? script() : true;
  }
  const std::string& Name() const { return name_; }

  std::function<bool()> script;

 private:
  std::string name_;
  Trace* trace_;
};

class TracedManage : public TypeManage<Actor> {
 public:
  TracedManage(const std::shared_ptr<GeneralObjManage>& registry, std::string name, Trace* trace)
      : TypeManage<Actor>(registry), name_(std::move(name)), trace_(trace) {}
  bool Update() override {
    trace_->push_back(name_);
    return TypeManage<Actor>::Update();
  }

 private:
  std::string name_;
  Trace* trace_;
};

std::vector<std::string> Names(const TypeManage<Actor>::List& list) {
  std::vector<std::string> names;
  for (const auto& a : list) names.push_back(a->Name());
  return names;
}

// A scene's worth of registry: the image store holds "<name>.png" for every
// actor name, and each frame reports what was updated and what the kit drew.
class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    backend_ = &kit::test::UseRecordingBackend();
    ASSERT_EQ(kit::StartPlatform(), 0);
    backend_->SetDefaultImageSize(8, 8);
    store_ = std::make_shared<Graphic>();
    DrawControlRegistry::Instance().SetStore(store_);
  }
  void TearDown() override { DrawControlRegistry::Instance().SetStore(nullptr); }

  std::shared_ptr<Actor> Make(const std::string& name, int drawLayer, int updateLayer) {
    store_->LoadGraph(name + ".png", name + ".png");
    return std::make_shared<Actor>(name, drawLayer, updateLayer, &updates_);
  }
  // Actors on layer 3 handed to a manager, in the order named.
  template <size_t N>
  std::array<std::shared_ptr<Actor>, N> AddActors(TypeManage<Actor>& manage,
                                                  const std::array<const char*, N>& names) {
    std::array<std::shared_ptr<Actor>, N> actors;
    for (size_t i = 0; i < N; ++i) {
      actors[i] = Make(names[i], 3, 3);
      manage.Add(actors[i]);
    }
    return actors;
  }
  std::shared_ptr<Actor> Make(const std::string& name, layer::Layers layers) {
    return Make(name, layers.draw, layers.update);
  }

  // Runs one frame; returns the updates and the draws, in order.
  std::pair<Trace, Trace> Frame(GeneralObjManage& registry) {
    updates_.clear();
    registry.Update();
    return {updates_, DrawOrder(registry)};
  }

  // The actors that one draw pass drew, through the kit, in order.
  Trace DrawOrder(GeneralObjManage& registry) {
    kit::test::RecordedCalls().Clear();
    registry.Draw();
    Trace drawn;
    for (const kit::Call& call : kit::test::RecordedCalls().Named("DrawImageRotated")) {
      std::string path = backend_->PathOf(static_cast<int>(std::get<int64_t>(call.args[4])));
      drawn.push_back(path.substr(0, path.size() - 4));
    }
    return drawn;
  }

  kit::test::RecordingBackend* backend_ = nullptr;
  std::shared_ptr<Graphic> store_;
  Trace updates_;
};

TEST_F(RegistryTest, ScenePassesInLayerOrderWithDeathsAndArrivals) {
  auto registry = std::make_shared<GeneralObjManage>();
  auto players = MakeManage<TracedManage>(registry, {}, "players", &updates_);
  auto enemies = MakeManage<TracedManage>(registry, {}, "enemies", &updates_);
  auto effects = MakeManage<TracedManage>(registry, {}, "effects", &updates_);

  // Joined in this order, on the game's layers.
  auto ui = Make("ui", layer::kScreenObject);
  ui->script = [] { return false; };  // unmanaged: stays whatever it returns
  registry->Add(ui);
  auto carrot = Make("carrot", layer::kEnemy);
  enemies->Add(carrot);
  auto bg = Make("bg", layer::kBackground);
  registry->Add(bg);
  auto shobon = Make("shobon", layer::kShobon);
  enemies->Add(shobon);
  auto player = Make("player", layer::kPlayer);
  players->Add(player);
  auto flash = Make("flash", layer::kEffect);
  int frame = 0;
  player->script = [&] {
    if (frame == 1) effects->Add(flash);  // spawned during the update pass
    return true;
  };
  int carrotCalls = 0;
  carrot->script = [&] { return ++carrotCalls < 2; };  // its second Update ends it
  registry->MergePending();

  std::weak_ptr<Actor> carrotLink = carrot;
  carrot.reset();

  const Trace managers = {"players", "enemies", "effects"};
  auto with = [&](Trace t) {
    t.insert(t.end(), managers.begin(), managers.end());
    return t;
  };

  frame = 1;
  auto [updated1, drawn1] = Frame(*registry);
  EXPECT_EQ(updated1, with({"ui", "bg", "player", "carrot", "shobon"}));
  // The flash, added during the pass, is drawn at once (over the enemies).
  EXPECT_EQ(drawn1, (Trace{"bg", "player", "carrot", "shobon", "flash", "ui"}));

  frame = 2;
  auto [updated2, drawn2] = Frame(*registry);
  EXPECT_EQ(updated2, with({"ui", "bg", "player", "carrot", "shobon", "flash"}));
  // The carrot died in this pass: out of its manager's list, drawn once more.
  EXPECT_EQ(drawn2, (Trace{"bg", "player", "carrot", "shobon", "flash", "ui"}));
  EXPECT_EQ(Names(enemies->GetList()), (Trace{"shobon"}));
  EXPECT_FALSE(carrotLink.expired());

  frame = 3;
  auto [updated3, drawn3] = Frame(*registry);
  EXPECT_EQ(updated3, with({"ui", "bg", "player", "shobon", "flash"}));
  EXPECT_EQ(drawn3, (Trace{"bg", "player", "shobon", "flash", "ui"}));
  EXPECT_TRUE(carrotLink.expired());
  EXPECT_FALSE(ui->IsAlive());  // its flag follows Update, yet it stays
}

TEST_F(RegistryTest, MergeInsertsOrSortsToTheSameOrder) {
  // A long ordered list takes newcomers by insertion, a short one is sorted
  // again; both put a newcomer after the older entries of its layer.
  for (int existing : {10, 2}) {
    GeneralObjManage registry;
    Trace expected;
    for (int i = 0; i < existing; ++i) registry.Add(Make("old" + std::to_string(i), i % 3, 0));
    registry.MergePending();
    registry.Add(Make("newA", 1, 0));
    registry.Add(Make("newB", 0, 0));
    registry.Add(Make("newC", 1, 0));
    registry.MergePending();
    for (int layer = 0; layer < 3; ++layer) {
      for (int i = layer; i < existing; i += 3) expected.push_back("old" + std::to_string(i));
      if (layer == 0) expected.push_back("newB");
      if (layer == 1) expected.insert(expected.end(), {"newA", "newC"});
    }
    EXPECT_EQ(DrawOrder(registry), expected) << existing << " entries";
  }
}

TEST_F(RegistryTest, RemovalTakesOneRegistrationEvenBeforeItJoined) {
  GeneralObjManage registry;
  auto twice = Make("twice", 1, 1);
  auto pending = Make("pending", 1, 1);
  registry.Add(twice);
  registry.Add(twice);
  registry.MergePending();
  registry.Add(pending);
  registry.Remove(pending);  // never joins
  registry.Remove(twice);    // one of its two registrations
  for (int frame = 1; frame <= 2; ++frame) {
    auto [updated, drawn] = Frame(registry);
    EXPECT_EQ(updated, (Trace{"twice"})) << "frame " << frame;
    EXPECT_EQ(drawn, (Trace{"twice"})) << "frame " << frame;
  }
}

TEST_F(RegistryTest, RemovalsOfOneFrameLeaveTheRestInOrder) {
  GeneralObjManage registry;
  auto a = Make("a", 1, 1);
  auto b = Make("b", 2, 2);
  auto c = Make("c", 1, 1);
  auto d = Make("d", 2, 2);
  for (const auto& object : {a, b, c, d, a}) registry.Add(object);
  registry.MergePending();
  // Both of a's registrations, asked for apart, and c.
  registry.Remove(a);
  registry.Remove(c);
  registry.Remove(a);
  auto [updated, drawn] = Frame(registry);
  EXPECT_EQ(updated, (Trace{"b", "d"}));
  EXPECT_EQ(drawn, (Trace{"b", "d"}));
}

TEST_F(RegistryTest, AddedBetweenPassesIsFirstDrawnAfterTheNextPass) {
  // As game over adds its screen after a frame's draw pass.
  GeneralObjManage registry;
  registry.Add(Make("bg", layer::kBackground));
  registry.MergePending();
  Frame(registry);
  registry.Add(Make("screen", layer::kScreenObject));
  auto [updated, drawn] = Frame(registry);
  EXPECT_EQ(updated, (Trace{"bg"}));
  EXPECT_EQ(drawn, (Trace{"bg", "screen"}));
  auto [updatedNext, drawnNext] = Frame(registry);
  EXPECT_EQ(updatedNext, (Trace{"bg", "screen"}));
}

TEST_F(RegistryTest, ManagerListsAndIgnoresNull) {
  auto registry = std::make_shared<GeneralObjManage>();
  auto mediator = std::make_shared<Mediator>();
  auto manage = MakeManage<TracedManage>(registry, mediator, "m", &updates_);
  manage->Add(nullptr);
  const auto [a, b, c] = AddActors<3>(*manage, {"a", "b", "c"});
  registry->MergePending();
  EXPECT_EQ(Names(manage->GetList()), (Trace{"a", "b", "c"}));
  // Each object got the manager's mediator link.
  EXPECT_EQ(b->GetMediator().lock(), mediator);
  // Two dead neighbours both go in one walk.
  a->SetAlive(false);
  b->SetAlive(false);
  EXPECT_TRUE(manage->Update());
  EXPECT_EQ(Names(manage->GetList()), (Trace{"c"}));
  // All were registered once (the null never was), and the removals are due.
  updates_.clear();
  registry->Update();
  EXPECT_EQ(updates_, (Trace{"c", "m"}));
}

TEST_F(RegistryTest, ManagerDropsWhatDiesAfterQuietFrames) {
  auto registry = std::make_shared<GeneralObjManage>();
  auto manage = MakeManage<TracedManage>(registry, std::make_shared<Mediator>(), "m", &updates_);
  auto a = Make("a", 3, 3);
  auto b = Make("b", 3, 3);
  manage->Add(a);
  manage->Add(b);
  registry->MergePending();
  for (int frame = 0; frame < 3; ++frame) registry->Update();
  EXPECT_EQ(Names(manage->GetList()), (Trace{"a", "b"}));
  auto late = Make("late", 3, 3);
  late->SetAlive(false);
  b->SetAlive(false);
  manage->Update();
  EXPECT_EQ(Names(manage->GetList()), (Trace{"a"}));
  // One that joins already finished goes at the next walk.
  manage->Add(late);
  manage->Update();
  EXPECT_EQ(Names(manage->GetList()), (Trace{"a"}));
}

// Each manager notices the deaths of its own objects, whatever dies in the
// others; an object kept by two managers leaves both; one that outlives its
// manager can still die.
TEST_F(RegistryTest, ManagersDropTheirOwnDeadAndSharedOnes) {
  auto registry = std::make_shared<GeneralObjManage>();
  auto mediator = std::make_shared<Mediator>();
  auto first = MakeManage<TracedManage>(registry, mediator, "first", &updates_);
  auto second = MakeManage<TracedManage>(registry, mediator, "second", &updates_);
  const auto [a, shared] = AddActors<2>(*first, {"a", "shared"});
  const auto [b] = AddActors<1>(*second, {"b"});
  first->Update();
  second->Update();
  b->SetAlive(false);  // the second's object: the first keeps its list
  first->Update();
  second->Update();
  EXPECT_EQ(Names(first->GetList()), (Trace{"a", "shared"}));
  EXPECT_EQ(Names(second->GetList()), Trace{});
  second->Add(shared);
  shared->SetAlive(false);
  first->Update();
  second->Update();
  EXPECT_EQ(Names(first->GetList()), (Trace{"a"}));
  EXPECT_EQ(Names(second->GetList()), Trace{});
  auto outliving = Make("outliving", 3, 3);
  second->Add(outliving);
  second.reset();
  registry.reset();
  outliving->SetAlive(false);
  EXPECT_FALSE(outliving->IsAlive());
}

TEST_F(RegistryTest, LayersOutsideTheBucketsStayInside) {
  std::vector<std::shared_ptr<DrawObj>> entries = {Make("high", 20, 0), Make("low", -1, 0),
                                                   Make("mid", 3, 0), Make("top", 16, 0)};
  EXPECT_EQ(entries[0]->Drawer(), nullptr);  // no drawer outside 0..15
  EXPECT_DEBUG_DEATH(SortByLayer(entries.begin(), entries.end()), "layer outside");
#ifdef NDEBUG
  // Release builds place them at the nearest end, keeping the join order.
  std::vector<std::string> names;
  for (const auto& e : entries) names.push_back(static_cast<Actor&>(*e).Name());
  EXPECT_EQ(names, (Trace{"low", "mid", "high", "top"}));
#endif
}

TEST(DrawControlRegistry, OneDrawerPerLayerAndNoneOutside) {
  auto& registry = DrawControlRegistry::Instance();
  EXPECT_EQ(registry.GetDrawControl(3), registry.GetDrawControl(3));
  EXPECT_NE(registry.GetDrawControl(3), registry.GetDrawControl(2));
  EXPECT_EQ(registry.GetDrawControl(16), nullptr);
  EXPECT_EQ(registry.GetDrawControl(-1), nullptr);
}

}  // namespace
}  // namespace Vamt
