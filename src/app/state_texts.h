#pragma once
#include "text/text.h"
// Why a control is unavailable, said in its tip, and the station's state
// beside its Start. UTF-8.

namespace vek::app::texts {

// CONFIGURAR and "listar comandos de configuração remota" while they cannot be used.
inline constexpr vek::Text kSetConfigWhyNotRead =
    VEK_TR("app", "Conecte um Vek e aguarde a leitura da configuração dele: só então ela pode ser gravada.");
inline constexpr vek::Text kSetConfigWhyBusy = VEK_TR("app", "Aguarde: o Vek está no meio de uma operação.");
inline constexpr vek::Text kRemConfigWhyPortOpen =
    VEK_TR("app", "Desconecte a porta para listar os comandos: a lista vem do formulário, não do Vek.");

// The station's state, in the colour of the counter it feeds.
inline constexpr vek::Text kStationStateIdle = VEK_TR("app", "Parada");
inline constexpr vek::Text kStationStateRunning = VEK_TR("app", "Em andamento");
inline constexpr vek::Text kStationStateStopping = VEK_TR("app", "Parando");
inline constexpr vek::Text kStationIdleHint = VEK_TR("app", "Escolha a configuração a gravar e pressione Iniciar estação.");

}  // namespace vek::app::texts
