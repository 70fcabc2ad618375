unit Obj_Ledger;
{ The bank's ledger: a list of accounts, transfers between them and a
  journal written to a text file. Uses the accounts unit. }
interface

uses Obj_Acct;

const
  MaxAccounts = 10;

type
  TLedger = record
    count: Integer;
    items: array[1..MaxAccounts] of PAccount;
  end;

var
  Bank: TLedger;
  Journal: Text;
  Rejected: Integer;

procedure Open(a: PAccount);
function FindAccount(num: Integer): PAccount;
function Transfer(fromNum, toNum: Integer; amount: Real): Boolean;
procedure MonthEndAll;
procedure Statement;
function Total: Real;
procedure CloseAll;

implementation

procedure Open(a: PAccount);
begin
  Inc(Bank.count);
  Bank.items[Bank.count] := a;
  writeln(Journal, 'open ', a^.number, ' ', a^.owner, ' ', a^.balance:0:2);
end;

function FindAccount(num: Integer): PAccount;
var
  i: Integer;
begin
  FindAccount := nil;
  for i := 1 to Bank.count do
    if Bank.items[i]^.number = num then
    begin
      FindAccount := Bank.items[i];
      Exit;
    end;
end;

function Transfer(fromNum, toNum: Integer; amount: Real): Boolean;
var
  a, b: PAccount;
begin
  Transfer := False;
  a := FindAccount(fromNum);
  b := FindAccount(toNum);
  if (a = nil) or (b = nil) then
  begin
    writeln(Journal, 'transfer ', fromNum, '->', toNum, ': no such account');
    Inc(Rejected);
  end
  else if a^.Withdraw(amount) then
  begin
    b^.Deposit(amount);
    writeln(Journal, 'transfer ', fromNum, '->', toNum, ' ', amount:0:2);
    Transfer := True;
  end
  else
  begin
    writeln(Journal, 'transfer ', fromNum, '->', toNum, ' ', amount:0:2, ' refused');
    Inc(Rejected);
  end;
end;

procedure MonthEndAll;
var
  i: Integer;
begin
  for i := 1 to Bank.count do
    Bank.items[i]^.MonthEnd;
  writeln(Journal, 'month end');
end;

procedure Statement;
var
  i: Integer;
begin
  for i := 1 to Bank.count do
    Bank.items[i]^.Show;
end;

function Total: Real;
var
  i: Integer;
  s: Real;
begin
  s := 0;
  for i := 1 to Bank.count do
    s := s + Bank.items[i]^.balance;
  Total := s;
end;

procedure CloseAll;
var
  i: Integer;
begin
  for i := Bank.count downto 1 do
  begin
    writeln(Journal, 'close ', Bank.items[i]^.number);
    Dispose(Bank.items[i], Done);
  end;
  Bank.count := 0;
end;

begin
  Bank.count := 0;
  Rejected := 0;
  writeln('ledger unit ready, ', OpenAccounts, ' accounts');
end.
