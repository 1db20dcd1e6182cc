/*
 * Registers the Data field and defines its text, a single JSON object on one line. The raw literal
 * leaves the JSON quotes unescaped; the CR LF pairs need ordinary literals around it.
 */
#include "persistence/tables/GlobalData.h"

ENG_REGISTER(GlobalData) { ENG_FIELD(Data); }

const std::string GlobalData::Data =
    "\r\n"
    R"({"DistMax":60,"DistMin":5,"DistCatched":2,"DepthMax":40,"CastCoef":1.25,"TWaitCoef":0.8,"DistCoef_Bite":0.05,"ReelStrengthCoef":1.5,"ReelTensionCoef":3,"LineTensionCoef":0.75,"NReel_Activate":3,"NReel_PerSec":6,"T_ReelRush":4,"T_LineBreak":3,"DefaultTank":6,"FishIncByEnergy":0.1,"FishIncByBucks":0.25,"FoodPriceBucks":2,"FishIncMax":2.5,"DefaultEnergy":30,"EnergyCostPerCast":1,"EnergyRefillTime":300,"EnergyRefillCount":1,"CastGood":0.7,"CastCreat":0.9,"WeightIncGood":1.1,"WeightIncGreat":1.3})" "\r\n";
