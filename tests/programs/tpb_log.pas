unit TpB_Log;
{ A journal of bookings kept in a ring of the last entries. }

interface

const
  LogSize = 8;

procedure Journal(const aWho, aWhat: string; aAmount: LongInt);
procedure PrintJournal;
function JournalCount: Integer;

implementation

uses TpB_Money;

type
  TLine = record
    Who: string[12];
    What: string[12];
    Amount: TMoney;
  end;

var
  Lines: array[0..LogSize - 1] of TLine;
  Total: Integer;

procedure Journal(const aWho, aWhat: string; aAmount: LongInt);
begin
  with Lines[Total mod LogSize] do
  begin
    Who := aWho;
    What := aWhat;
    Amount := aAmount;
  end;
  Inc(Total);
end;

procedure PrintJournal;
var
  i, first: Integer;
begin
  first := 0;
  if Total > LogSize then first := Total - LogSize;
  for i := first to Total - 1 do
    with Lines[i mod LogSize] do
      Writeln(i + 1:3, ' ', Who, '':12 - Length(Who), What, '':12 - Length(What),
        MoneyStr(Amount):16);
end;

function JournalCount: Integer;
begin
  JournalCount := Total;
end;

begin
  Total := 0;
end.
