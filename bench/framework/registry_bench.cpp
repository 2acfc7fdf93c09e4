// One frame of a busy scene's registry: every object updated and drawn,
// with a steady churn of objects that die and are spawned during the pass.
#include <benchmark/benchmark.h>

#include <memory>

#include "framework/general_obj_manage.h"
#include "framework/layers.h"
#include "framework/type_manage.h"

namespace {

class Mote : public Vamt::GeneralObj {
 public:
  explicit Mote(int lifetime) : GeneralObj(Vamt::layer::kEffect.draw, Vamt::layer::kEffect.update),
                                lifetime_(lifetime) {}
  void Draw() override { benchmark::DoNotOptimize(lifetime_); }
  bool Update() override { return --lifetime_ > 0; }

 private:
  int lifetime_;
};

// Keeps `count` objects alive: each frame the dead are dropped and as many
// new ones are spawned, from inside the update pass.
class Spawner : public Vamt::TypeManage<Mote> {
 public:
  Spawner(const std::shared_ptr<Vamt::GeneralObjManage>& registry, int count)
      : TypeManage<Mote>(registry), count_(count) {}
  bool Update() override {
    TypeManage<Mote>::Update();
    for (int i = static_cast<int>(GetList().size()); i < count_; ++i) {
      Add(std::make_shared<Mote>(30 + (next_++ % 60)));
    }
    return true;
  }

 private:
  int count_;
  int next_ = 0;
};

void BM_RegistryFrame(benchmark::State& state) {
  auto registry = std::make_shared<Vamt::GeneralObjManage>();
  Vamt::MakeManage<Spawner>(registry, {}, static_cast<int>(state.range(0)));
  registry->MergePending();
  for (int warm = 0; warm < 120; ++warm) registry->Update();
  for (auto _ : state) {
    registry->Update();
    registry->Draw();
  }
}
BENCHMARK(BM_RegistryFrame)->Arg(100)->Arg(500)->Arg(2000);

}  // namespace
