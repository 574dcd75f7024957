#pragma once
#include "text/text.h"
// How the Log words the road's notes (UTF-8, Portuguese). The contexts are
// those the translators have always found these lines under.

namespace vek::words::texts {

inline constexpr vek::Text kWrongDestination = VEK_TR("protocol", "Destino inválido!");
inline constexpr vek::Text kDiscontinued =
    VEK_TR("protocol", "Essa versão do vek está descontinuada, entre em contato com a Marovec para mais informações!");
inline constexpr vek::Text kUpToDate = VEK_TR("protocol", "O Vek está atualizado!");

inline constexpr vek::Text kReadDone = VEK_TR("session", "Leitura da configuração interna concluída!");
inline constexpr vek::Text kInvalidConfigurationRead = VEK_TR("session", "Configuração inválida!");
inline constexpr vek::Text kPreparingNorvale = VEK_TR("session", "Preparando configuração Norvale...");
inline constexpr vek::Text kPreparingDefaults = VEK_TR("session", "Preparando configuração padrão...");
// The read-back after every configuration write.
inline constexpr vek::Text kVerified = VEK_TR("session", "Configuração conferida: o Vek guardou exatamente o que foi gravado.");
// The road after new firmware: nothing counts as updated before the unit
// announces a version that needs no update.
inline constexpr vek::Text kRestarting = VEK_TR("session", "Firmware enviado: o Vek está reiniciando com o novo firmware...");
// The copy of what a unit holds, read before it is changed.
inline constexpr vek::Text kCopyReading = VEK_TR("session", "Lendo uma cópia da configuração do Vek antes de alterá-lo...");
inline constexpr vek::Text kCopyUnanswered =
    VEK_TR("session", "O Vek não respondeu à leitura da cópia da configuração: a operação segue sem a cópia.");

// The block transfer and the configuration read.
inline constexpr vek::Text kTransferStarting = VEK_TR("transfer", "Iniciando atualização...");
inline constexpr vek::Text kSendingFirmware = VEK_TR("transfer", "Atualizando firmware...");
inline constexpr vek::Text kSendingConfiguration = VEK_TR("transfer", "Atualizando configuração...");
inline constexpr vek::Text kSucceeded = VEK_TR("transfer", "Atualização concluída com sucesso!");
inline constexpr vek::Text kReading = VEK_TR("transfer", "Buscando configuração interna...");

}  // namespace vek::words::texts
